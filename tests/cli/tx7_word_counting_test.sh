#!/usr/bin/env bash
# How tx7 wordlist counts words, end to end: a table of small texts, each
# with the options of its run and the whole word list expected (every word
# with its frequency, most frequent first, ties in alphabetical order).
# Markup that is not a tag, words that markup splits, character entities,
# apostrophes, decomposed characters, hyphens, numbers with separators,
# case and runs of CJK characters.
#   tx7_word_counting_test.sh TX7 SAMPLE_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/cli_test_lib.sh" "$@"

# check NAME TEXT EXPECTED [OPTION...]: the word list of TEXT (given as
# printf writes it) is EXPECTED, "WORD:FREQUENCY" items separated by spaces.
check() {
  local name=$1 text=$2 expected=$3
  shift 3
  printf "$text" >"$work/text.txt"
  local got
  if ! got=$("$tx7" wordlist "$work/text.txt" --format tsv --top 1000 "$@" 2>"$work/stderr" |
    tail -n +2 | awk -F'\t' '{printf "%s%s:%s", (NR > 1 ? " " : ""), $2, $3}'); then
    fail "$name: tx7 wordlist failed: $(cat "$work/stderr")"
    return
  fi
  [ "$got" = "$expected" ] || fail "$name: got [$got], wanted [$expected]"
}

# Markup: a '<' before white space, a digit or '=' is "less than", not a tag.
check "less than and greater than" 'x < y and a > b' "A:1 AND:1 B:1 X:1 Y:1"
check "less than before a digit" 'if 1 <2 or 3> 0 then' "0:1 1:1 2:1 3:1 IF:1 OR:1 THEN:1"
check "less than or equal" 'a <= b >= c' "A:1 B:1 C:1"
check "tags still go" 'the <p class="x">dog</p> < cat' "CAT:1 DOG:1 THE:1"
# A word that markup splits is one word, without the markup.
check "a tag inside a word" 'the <hi>dog</hi>s' "DOGS:1 THE:1"
check "a line-break tag inside a word" 'hyphen<lb/>ated word' "HYPHENATED:1 WORD:1"

# Character entities are decoded (named, decimal, hexadecimal) in every
# text, not only html ones; --keep-entities leaves them as written.
check "entities" 'AT&amp;T caf&eacute; caf&#233; caf&#xE9; don&apos;t' \
  "CAFÉ:3 AT:1 DON'T:1 T:1"
check "unknown entities stay" 'R&D; &bogus; x' "BOGUS:1 D:1 R:1 X:1"
check "entities kept as written" 'AT&amp;T caf&#233;' "233:1 AMP:1 AT:1 CAF:1 T:1" --keep-entities
check "an entity for a less-than sign" 'x &lt; y' "X:1 Y:1"

# Apostrophes (U+0027 and U+2019) count as letters inside words; at a
# word's edges they stay quotation marks. The two apostrophes stay apart.
# --word-symbols changes the set.
check "apostrophes inside words" "don't DON\xe2\x80\x99T it's 'quoted' dogs' o'clock don't" \
  "DON'T:2 DOGS:1 DON’T:1 IT'S:1 O'CLOCK:1 QUOTED:1"
check "no symbols" "don't it's" "DON:1 IT:1 S:1 T:1" --word-symbols ""
check "other symbols" "don't a_b" "A_B:1 DON:1 T:1" --word-symbols "_"

# Decomposed characters are composed (NFC): e + U+0301 is é.
check "decomposed and precomposed" 'cafe\xcc\x81 caf\xc3\xa9 CAFE\xcc\x81' "CAFÉ:3"
check "decomposed kept" 'cafe\xcc\x81 caf\xc3\xa9' "CAFE:1 CAFÉ:1" --no-compose

# Hyphens join words; '.' and ',' join digits; other signs separate.
check "hyphens" 'well-known well - known -x x-' "X:2 KNOWN:1 WELL:1 WELL-KNOWN:1"
check "numbers with separators" '3.14 1,000,000 3. 14 1/2' "1:1 1,000,000:1 14:1 2:1 3:1 3.14:1"
# Case: upper-cased unless --case-sensitive.
check "case folded" 'The the THE' "THE:3"
check "case kept" 'The the THE' "the:1 The:1 THE:1" --case-sensitive
# CJK: a run of ideographs without spaces is one word.
check "CJK runs" '\xe4\xb8\xad\xe6\x96\x87 \xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97 x' \
  "X:1 中文:1 中文字:1"

finish "tx7 word counting"
