#!/usr/bin/env bash
# Builds Varrow and starts it in a window (the console root is created on the first start).
# Any arguments go to the program, for example: scripts/run.sh --console /tmp/root --scale 3
# Only the run-time packages are installed for it (scripts/deps.sh run).
set -euo pipefail
cd "$(dirname "$0")/.."
VARROW_DEPS=run scripts/build.sh --target varrow
exec build/varrow "$@"
