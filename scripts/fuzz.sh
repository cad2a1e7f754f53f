#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer and the sanitizers, into
# build-fuzz/) and runs each for SECONDS (default 60) on its seed corpus in
# tests/fuzz/corpus/; new inputs go to build-fuzz/corpus/, never into the tree.
#   scripts/fuzz.sh [SECONDS] [TARGET ...]     e.g. scripts/fuzz.sh 600 fuzz_card_image
# SECONDS 0 runs each target once over its seeds only (what CI does: no random inputs).
# Ends with status 1 when a target finds a crash, a hang or a sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/deps.sh" fuzz
seconds=${1:-60}
shift || true
build=${FUZZ_BUILD_DIR:-build-fuzz}
export CCACHE_BASEDIR="$(pwd)"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DVARROW_FUZZ=ON >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in tests/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
failed=0
for t in "${targets[@]}"; do
  work="$build/corpus/$t"
  mkdir -p "$work" "$build/crashes/$t"
  echo "== $t: ${seconds}s"
  limit=(-max_total_time="$seconds")
  [ "$seconds" = "0" ] && limit=(-runs=0)
  if ! "$build/tests/fuzz/$t" "${limit[@]}" -timeout=20 -rss_limit_mb=3072 -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$t/" "$work" "tests/fuzz/corpus/$t" 2>"$build/$t.log"; then
    echo "$t failed; see $build/$t.log and $build/crashes/$t/"
    tail -40 "$build/$t.log"
    failed=1
  else
    grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$build/$t.log" | tail -2
  fi
done
exit $failed
