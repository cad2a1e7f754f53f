#!/usr/bin/env bash
# Builds everything with the sanitizers on and runs every test (no display needed).
# VARROW_SANITIZE=0 scripts/test.sh runs them on a plain build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
export VARROW_SANITIZE=${VARROW_SANITIZE:-1}
export BUILD_DIR=${BUILD_DIR:-build-test}
scripts/build.sh
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
unset DISPLAY WAYLAND_DISPLAY
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
