#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer; the libraries they call are
# instrumented too, under AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs every target for SECONDS seconds from its seeds in
# fuzz/seeds/<target> and the stored inputs in tests/data/corrupt.
#   scripts/fuzz_all.sh [SECONDS] [BUILD_DIR]     (default 20, build-fuzz)
# Runs as many targets at once as there are cores. Each run is bounded: a
# wall-clock limit, 2 GB of resident memory, 512 MB per allocation and 10 s
# per input. A crash, leak, hang or out-of-memory input is kept as
# BUILD_DIR/fuzz-artifacts/<target>/crash-... and the script fails, printing
# the target's log; store such an input in tests/data/corrupt with its fix.
# Set TX_FUZZ_TARGETS="a_fuzz b_fuzz" to run only some targets.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build="${2:-build-fuzz}"

targets=()
for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
[ -n "${TX_FUZZ_TARGETS:-}" ] && read -r -a targets <<<"$TX_FUZZ_TARGETS"

cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTX_FUZZ=ON -DTX_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_one() {
  local target="$1" seconds="$2" build="$3"
  local corpus="$build/fuzz-corpus/$target" artifacts="$build/fuzz-artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  [ -d "fuzz/seeds/$target" ] || { echo "$target: no seed folder fuzz/seeds/$target" >&2; return 1; }
  if "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -timeout=10 -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "$corpus" "fuzz/seeds/$target" tests/data/corrupt >"$build/fuzz-$target.log" 2>&1; then
    echo "$target: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$target.log" |
      grep -o '[0-9]*$') runs, $(grep -o 'cov: [0-9]*' "$build/fuzz-$target.log" | tail -1)"
  else
    echo "FAILED $target: input kept in $artifacts" >&2
    tail -60 "$build/fuzz-$target.log" >&2
    return 1
  fi
}
export -f run_one
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {} "$seconds" \
  "$build" || status=1
[ "$status" -eq 0 ] && echo "fuzzing: ${#targets[@]} targets, ${seconds} s each, nothing found"
exit "$status"
