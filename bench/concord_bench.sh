#!/usr/bin/env bash
# The standard concordance benchmarks, each on one core (taskset -c 0):
#  - a rare word (ABDOMEN, about 100 hits) over 100 MB of text (the Brown
#    corpus repeated), side by side with `wc -w` (target: at most 1.5 times
#    wc's CPU time);
#  - THE (about 70 000 hits) over the plain Brown corpus, with default
#    settings: MB/s, hits/s, the scan alone against turning hits into lines,
#    and peak memory against the characters the lines saved (target: no
#    more than those plus a small fixed overhead per line plus 64 MiB).
#
#   bench/concord_bench.sh CONCORD_BENCH BROWN_DIR [runs]
#
# BROWN_DIR as scripts/fetch_brown.sh prepares it. Its brown_100mb.txt is
# used when present; otherwise the 100 MB file is made under /tmp and
# removed afterwards.
set -euo pipefail
bench="${1:?usage: concord_bench.sh CONCORD_BENCH BROWN_DIR [runs]}"
brown="${2:?usage: concord_bench.sh CONCORD_BENCH BROWN_DIR [runs]}"
runs="${3:-3}"
big="$brown/brown_100mb.txt"
if [ ! -f "$big" ]; then
  big="$(mktemp /tmp/tx7_brown_100mb_XXXXXX.txt)"
  trap 'rm -f "$big"' EXIT
  while [ "$(stat -c %s "$big")" -lt 100000000 ]; do cat "$brown"/plain/*.txt >>"$big"; done
fi
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== a rare word over 100 MB"
taskset -c 0 "$bench" ABDOMEN "$big" "$runs"
echo "== THE over the plain Brown corpus"
taskset -c 0 "$bench" THE "$brown/plain" "$runs"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
