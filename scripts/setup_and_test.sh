#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds, and runs every test.
#   scripts/setup_and_test.sh              normal build in build/
#   scripts/setup_and_test.sh --sanitize   ASan + UBSan build in build-asan/
#   scripts/setup_and_test.sh --deps-only  only install what is missing
# With TX_BROWN_DIR set (the folder scripts/fetch_brown.sh fills), the normal
# build also runs the Brown corpus checks (CTest label "brown").
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config libicu-dev libzip-dev libgtest-dev libgmock-dev
          libbenchmark-dev binutils python3 clang-format clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

[ "${1:-}" = "--deps-only" ] && exit 0

build=build
flags=(-DTX_BROWN_DIR="${TX_BROWN_DIR:-}")
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  flags=(-DTX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
