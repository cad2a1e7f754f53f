#!/usr/bin/env bash
# Installs the Debian packages Varrow needs, when any is missing (written for
# Debian 12 "bookworm"; with sudo when not root).
#   scripts/deps.sh [run|test|fuzz]   (default: test)
# run:  what building and running the program needs (scripts/run.sh asks for this only)
# test: that, and what the tests and benchmarks need (scripts/test.sh, CI)
# fuzz: that, and clang with libFuzzer (scripts/fuzz.sh)
set -euo pipefail
set_name=${1:-test}
run_packages=(cmake g++ ninja-build pkg-config ccache libsdl2-dev libjpeg62-turbo-dev libpng-dev)
test_packages=(libgtest-dev libbenchmark-dev genisoimage xorriso)
fuzz_packages=(clang libclang-rt-14-dev)
case "$set_name" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  fuzz) packages=("${run_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}") ;;
  *) echo "usage: scripts/deps.sh [run|test|fuzz]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
