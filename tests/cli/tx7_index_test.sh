#!/usr/bin/env bash
# tx7 index end to end on the sample corpus: build (with a progress line on
# a terminal), info, the word list of the index against tx7 wordlist's,
# find against scripts/index_positions.py, adding texts, and a faulty or
# missing index refused with a clear message.
# Usage: tx7_index_test.sh TX7 SAMPLE_FOLDER
set -u
source "$(dirname "${BASH_SOURCE[0]}")/cli_test_lib.sh" "$@"
positions="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/index_positions.py"
symbols="'$(printf '\u2019')"

expect_status 0 "$tx7" index build "$sample" -o "$work/idx/sample"
for ext in types tokens stats markup; do
  [ -f "$work/idx/sample.$ext" ] || fail "build: no sample.$ext"
done
grep -q "index $work/idx/sample: 3 texts" "$work/stderr" || fail "build: $(cat "$work/stderr")"

expect_status 0 "$tx7" index info "$work/idx/sample"
grep -qx "texts: 3" "$work/stdout" || fail "info: $(cat "$work/stdout")"
grep -q "gettysburg_address.txt" "$work/stdout" || fail "info names no texts"
expect_status 0 "$tx7" index info "$work/idx/sample" --format json
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["texts"]==3 and len(d["text_names"])==3 and d["settings"]["case_sensitive"] is False' \
  "$work/stdout" || fail "info --format json: $(cat "$work/stdout")"

# The word list of the index is the word list of the texts (rank, word,
# frequency, texts; the index keeps no dispersion divisions).
expect_status 0 "$tx7" wordlist "$sample" --top 100000 --totals --format tsv
cut -f1-4 "$work/stdout" >"$work/direct.tsv"
cp "$work/stderr" "$work/direct.totals"
expect_status 0 "$tx7" index wordlist "$work/idx/sample" --top 100000 --totals --format tsv \
  -o "$work/from_index.lst"
cut -f1-4 "$work/stdout" >"$work/index.tsv"
cmp -s "$work/direct.tsv" "$work/index.tsv" ||
  fail "index wordlist differs: $(diff "$work/direct.tsv" "$work/index.tsv" | head -5)"
grep -v '^tx7: saved' "$work/stderr" | cmp -s - "$work/direct.totals" ||
  fail "index wordlist totals: $(cat "$work/stderr")"
expect_status 0 "$tx7" show "$work/from_index.lst" --top 3 --format tsv
[ "$(sed -n 2p "$work/stdout" | cut -f2,3)" = "$(sed -n 2p "$work/direct.tsv" | cut -f2,3)" ] ||
  fail "the saved word list of the index: $(cat "$work/stdout")"

# Every occurrence of a word and a phrase, against the independent script.
for search in "the" "of the" "NATION" "we can not"; do
  expect_status 0 "$tx7" index find "$work/idx/sample" "$search" --format tsv
  tail -n +2 "$work/stdout" | awk -F'\t' '{ n = split($1, p, "/"); print p[n] "\t" $2 }' \
    >"$work/got"
  python3 "$positions" --symbols "$symbols" "$sample" "$search" >"$work/want"
  [ -s "$work/want" ] || fail "find $search: the script finds nothing"
  cmp -s "$work/got" "$work/want" ||
    fail "find '$search': $(diff "$work/got" "$work/want" | head -5)"
done
expect_status 0 "$tx7" index find "$work/idx/sample" "nation" --count
[ "$(cat "$work/stdout")" = "$(python3 "$positions" "$sample" nation | wc -l)" ] ||
  fail "find --count: $(cat "$work/stdout")"
expect_status 0 "$tx7" index find "$work/idx/sample" "no such word"
[ "$(wc -l <"$work/stdout")" -eq 1 ] || fail "find of an absent phrase printed rows"

# Adding a text.
printf 'The nation shall endure.\n' >"$work/more.txt"
expect_status 0 "$tx7" index build --add "$work/more.txt" -o "$work/idx/sample"
expect_status 0 "$tx7" index info "$work/idx/sample"
grep -qx "texts: 4" "$work/stdout" || fail "after --add: $(cat "$work/stdout")"
expect_status 0 "$tx7" index find "$work/idx/sample" "nation" --format tsv
grep -qP "more.txt\t2\t1\t4\t" "$work/stdout" || fail "the added text's NATION: $(cat "$work/stdout")"

# A faulty or missing index: exit 1 and a message naming the file.
head -c 100 "$work/idx/sample.types" >"$work/cut" && cp "$work/cut" "$work/idx/sample.types"
expect_status 1 "$tx7" index find "$work/idx/sample" the
grep -q "sample.types" "$work/stderr" || fail "a cut types file: $(cat "$work/stderr")"
expect_status 1 "$tx7" index info "$work/nothing"
grep -q "nothing.tokens" "$work/stderr" || fail "a missing index: $(cat "$work/stderr")"
expect_status 2 "$tx7" index build "$sample"
expect_status 2 "$tx7" index frobnicate

# The progress line on a terminal while the texts are read.
script -qec "$(printf '%q ' "$tx7" index build "$sample" -o "$work/idx/t")" /dev/null \
  >"$work/terminal" 2>&1 </dev/null
grep -qE 'tx7: [0-9]+/3 texts' "$work/terminal" ||
  fail "no progress line on a terminal: $(cat -v "$work/terminal")"

finish "tx7 index"
