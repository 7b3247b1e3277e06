#!/usr/bin/env bash
# A word list of a text with millions of distinct words, side by side with
# `wc -w` on the same file, and the saved list read back by `tx7 show`.
#
#   bench/many_types_bench.sh TX7 FILE [runs]    (runs: default 3)
#
# FILE: for example from bench/make_many_types.py. For each run it prints
# the CPU seconds (user + system) and peak resident memory (/usr/bin/time)
# of `wc -w FILE`, of `tx7 wordlist FILE -o LIST.lst` and of `tx7 show
# LIST.lst`, then the bytes per type at the peak (peak memory over types),
# the ratio of the word list's CPU time to wc's, and the read-back memory
# against the size of the saved list. The process's memory before any work
# (tx7 on an empty text: libraries, character tables) is printed too, and
# the bytes per type without it.
set -euo pipefail
tx7="${1:?usage: many_types_bench.sh TX7 FILE [runs]}"
file="${2:?usage: many_types_bench.sh TX7 FILE [runs]}"
runs="${3:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export TX7_SETTINGS_DIR="$work/settings" HOME="$work"

# "user system peak-KiB" of a command, its output to $work/out.
measure() {
  /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" >"$work/out" 2>"$work/err" ||
    { cat "$work/err" >&2; exit 1; }
  cat "$work/time"
}
cpu() { awk '{printf "%.2f", $1 + $2}' <<<"$1"; }
kib() { awk '{print $3}' <<<"$1"; }

cat "$file" >/dev/null  # into the page cache
: >"$work/empty.txt"
echo "x" >"$work/empty.txt"
base_t=$(measure "$tx7" wordlist "$work/empty.txt" --top 0)
base=$(kib "$base_t")
bytes=$(stat -c %s "$file")
printf 'file %s: %.1f MB\n' "$file" "$(awk -v b="$bytes" 'BEGIN{print b/1e6}')"
printf 'tx7 on a one-word text: %.1f MiB resident\n' "$(awk -v k="$base" 'BEGIN{print k/1024}')"
for ((run = 1; run <= runs; ++run)); do
  wc_t=$(measure wc -w "$file")
  wl_t=$(measure "$tx7" wordlist "$file" -o "$work/list.lst" --totals --top 0)
  types=$(awk -F': ' '$1 == "types" {print $2}' "$work/out" "$work/err" | head -1)
  list_bytes=$(stat -c %s "$work/list.lst")
  show_t=$(measure "$tx7" show "$work/list.lst" --top 1)
  awk -v run="$run" -v types="$types" -v wc="$wc_t" -v wl="$wl_t" -v show="$show_t" \
      -v base="$base" -v list="$list_bytes" 'BEGIN {
    split(wc, c, " "); split(wl, w, " "); split(show, s, " ");
    wc_cpu = c[1] + c[2]; wl_cpu = w[1] + w[2];
    ratio = 0; if (wc_cpu > 0) ratio = wl_cpu / wc_cpu;
    printf "run %d: types %d\n", run, types;
    printf "  wc -w        %6.2f s CPU\n", wc_cpu;
    printf "  tx7 wordlist %6.2f s CPU (%.2f s system)  peak %7.1f MiB  ratio to wc -w %.2f\n",
           wl_cpu, w[2], w[3] / 1024, ratio;
    printf "  bytes a type at the peak %.0f (%.0f without the one-word run)\n",
           w[3] * 1024 / types, (w[3] - base) * 1024 / types;
    printf "  saved list   %7.1f MiB; tx7 show peak %7.1f MiB (%.1f times the list, %.0f bytes a type), %.2f s CPU\n",
           list / 1048576, s[3] / 1024, s[3] * 1024 / list, s[3] * 1024 / types, s[1] + s[2];
  }'
done
