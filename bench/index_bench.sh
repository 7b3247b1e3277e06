#!/usr/bin/env bash
# The word-list index over a 100 MB text (the Brown corpus repeated), side
# by side with `wc -w` on the same file: building (wall-clock and CPU
# seconds, peak memory), the index's size on disk against the text's, and
# the time to open the index and find every occurrence of a rare word
# (about 100 hits), of a phrase and of THE (bench/index_find_timing.py).
#
#   bench/index_bench.sh TX7 LIBTX7API.so BROWN_PLAIN_FOLDER [runs]
#
# The text is made under /tmp/tx_index_bench (the plain Brown texts
# concatenated again and again up to 100 MB) and left there for the next
# run; the index is rebuilt on every run.
set -euo pipefail
tx7="${1:?usage: index_bench.sh TX7 LIBTX7API.so BROWN_PLAIN_FOLDER [runs]}"
lib="${2:?usage}"
plain="${3:?usage}"
runs="${4:-3}"
here="$(cd "$(dirname "$0")" && pwd)"
dir=/tmp/tx_index_bench
mkdir -p "$dir"
export TX7_SETTINGS_FOLDER="$dir/settings" HOME="$dir"
text="$dir/brown_100mb.txt"
if [ ! -f "$text" ] || [ "$(stat -c %s "$text")" -lt 100000000 ]; then
  : >"$text"
  while [ "$(stat -c %s "$text")" -lt 100000000 ]; do cat "$plain"/*.txt >>"$text"; done
fi
cat "$text" >/dev/null  # into the page cache
bytes=$(stat -c %s "$text")
printf 'text %s: %.1f MB\n' "$text" "$(awk -v b="$bytes" 'BEGIN{print b/1e6}')"

measure() {  # "wall user system peak-KiB" of a command
  /usr/bin/time -f "%e %U %S %M" -o "$dir/time" "$@" >"$dir/out" 2>"$dir/err" ||
    { cat "$dir/err" >&2; exit 1; }
  cat "$dir/time"
}
for ((run = 1; run <= runs; ++run)); do
  w=$(measure wc -w "$text")
  i=$(measure "$tx7" --quiet index build "$text" -o "$dir/big")
  awk -v w="$w" -v i="$i" -v run="$run" 'BEGIN {
    split(w, a, " "); split(i, b, " ");
    printf "run %d: wc -w %.2f s wall, %.2f s CPU | index build %.2f s wall, %.2f s CPU, %.0f MiB peak | ratio wall %.2f, CPU %.2f\n",
      run, a[1], a[2] + a[3], b[1], b[2] + b[3], b[4] / 1024, b[1] / a[1], (b[2] + b[3]) / (a[2] + a[3]) }'
done
total=0
for ext in types tokens stats markup; do
  size=$(stat -c %s "$dir/big.$ext")
  total=$((total + size))
  printf '  big.%-7s %12d bytes\n' "$ext" "$size"
done
printf 'index %.1f MB on disk = %.2f x the text\n' "$(awk -v b="$total" 'BEGIN{print b/1e6}')" \
  "$(awk -v a="$total" -v b="$bytes" 'BEGIN{print a/b}')"
# A rare word: the first of the index's word list with 95 to 105 hits.
"$tx7" index wordlist "$dir/big" --top 100000000 --format tsv >"$dir/words.tsv"
rare=$(awk -F'\t' 'NR > 1 && $3 >= 95 && $3 <= 105 { print $2; exit }' "$dir/words.tsv")
python3 "$here/index_find_timing.py" "$lib" "$dir/big" 7 "$rare" KENNEDY "UNITED STATES" THE
