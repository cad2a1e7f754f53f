#!/usr/bin/env bash
# Builds everything with the sanitizers on (into build-test/) and runs every
# test (no display needed); this is what CI runs.
#
# scripts/test.sh --fast runs them on the plain build in build/ instead: no
# sanitizers, shared with scripts/build.sh, so a local loop rebuilds little.
# (VARROW_SANITIZE=0 scripts/test.sh does the same in build-test/.)
# Arguments after --fast, or all of them without it, go to ctest
# (e.g. scripts/test.sh --fast -R Confine).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--fast" ]; then
  shift
  export VARROW_SANITIZE=0
  export BUILD_DIR=${BUILD_DIR:-build}
fi
export VARROW_SANITIZE=${VARROW_SANITIZE:-1}
export BUILD_DIR=${BUILD_DIR:-build-test}
scripts/build.sh
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
unset DISPLAY WAYLAND_DISPLAY
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" "$@"
