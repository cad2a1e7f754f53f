#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/). VARROW_SANITIZE=1 builds
# with AddressSanitizer and UndefinedBehaviorSanitizer. VARROW_DEPS names the
# package set to install first (scripts/deps.sh: run, test or fuzz; default test).
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/deps.sh" "${VARROW_DEPS:-test}"
build_dir=${BUILD_DIR:-build}
sanitize=OFF
[ "${VARROW_SANITIZE:-0}" = "1" ] && sanitize=ON
export CCACHE_BASEDIR="$(pwd)"
cmake -S . -B "$build_dir" -G Ninja -DVARROW_SANITIZE=$sanitize >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" "$@"
