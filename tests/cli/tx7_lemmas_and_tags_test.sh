#!/usr/bin/env bash
# tx7 wordlist with a lemma list and with tagged texts, end to end, on small
# texts whose lists are known: each case is an input, the options and the
# rows expected (word:frequency:forms, most frequent first), with the
# running words. tx7 show must print a saved list as tx7 wordlist does.
#   tx7_lemmas_and_tags_test.sh TX7 SAMPLE_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/cli_test_lib.sh" "$@"

printf 'be -> is, are, was, were, been, being, am\ngo\twent\tgoes\n' >"$work/lemmas.txt"
lemmas="--lemma-list $work/lemmas.txt"

# name | text | options | running words | rows "WORD:FREQUENCY:FORMS" joined by "|"
cases=(
  "head with its forms|is is is was was are be the the the the cat|$lemmas|12|BE:7:IS:3 WAS:2 ARE:1|THE:4:|CAT:1:"
  "head missing from the texts|was was is went the|$lemmas|5|BE:3:WAS:2 IS:1|GO:1:WENT:1|THE:1:"
  "no lemma list: forms are words|is is was be|--min-freq 1|4|IS:2:|BE:1:|WAS:1:"
  "a form alone ranks by the lemma|is are am cat cat|$lemmas|5|BE:3:AM:1 ARE:1 IS:1|CAT:2:"
  "tags counted as words without --tagged|The/at work/nn|--top 20|4|AT:1:|NN:1:|THE:1:|WORK:1:"
  "slash tags are not words|The/at cat/nn sat/vbd ./. The/at work/nn ,/, work/vb 1/2/cd|--tagged slash|8|THE:2:|WORK:2:|1:1:|2:1:|CAT:1:|SAT:1:"
  "slash tags with --with-tags|The/at cat/nn sat/vbd ./. The/at work/nn ,/, work/vb 1/2/cd|--tagged slash --with-tags|8|<AT>THE:2:|1:1:|<CD>2:1:|<NN>CAT:1:|<VBD>SAT:1:|<NN>WORK:1:|<VB>WORK:1:"
  "underscore tags|I_PPIS1 work_VV0 ,_, you_PPY work_NN1 ._.|--tagged underscore|4|WORK:2:|I:1:|YOU:1:"
  "underscore tags with --with-tags|I_PPIS1 work_VV0 ,_, you_PPY work_NN1 ._.|--tagged underscore --with-tags|4|<PPIS1>I:1:|<NN1>WORK:1:|<VV0>WORK:1:|<PPY>YOU:1:"
  "separators that join nothing (c//d: the word c/ tagged d)|a/ /b c//d e_f|--tagged slash|5|A:1:|B:1:|C:1:|E:1:|F:1:"
  "tagged text with a lemma list|is/vbz was/bedz be/be The/at|--tagged slash $lemmas|4|BE:3:IS:1 WAS:1|THE:1:"
)

for case in "${cases[@]}"; do
  IFS='|' read -r name text options running expected <<<"$case"
  printf '%s\n' "$text" >"$work/text.txt"
  # shellcheck disable=SC2086  # the options are words
  if ! "$tx7" wordlist "$work/text.txt" $options --totals --top 50 --format tsv \
    >"$work/rows.tsv" 2>"$work/totals.txt"; then
    fail "$name: tx7 wordlist $options: $(cat "$work/totals.txt")"
    continue
  fi
  grep -qx "running words: $running" "$work/totals.txt" \
    || fail "$name: running words: $(grep running "$work/totals.txt")"
  got=$(tail -n +2 "$work/rows.tsv" | awk -F'\t' '{printf "%s%s:%s:%s", (NR > 1 ? "|" : ""), $2, $3, $7}')
  [ "$got" = "$expected" ] || fail "$name: rows $got (wanted $expected)"
  [ "$(head -1 "$work/rows.tsv")" = "$(printf 'rank\tword\tfrequency\tper_million\ttexts\tdispersion\tforms')" ] \
    || fail "$name: header $(head -1 "$work/rows.tsv")"
done

# A lemmatised list, saved and shown again, in every format: the same rows,
# heads with their totals and forms, and no form as a row of its own.
printf 'is is is was was are be the the the the cat\n' >"$work/lemma_text.txt"
# shellcheck disable=SC2086
"$tx7" wordlist "$work/lemma_text.txt" $lemmas -o "$work/lemma.lst" --top 50 --format tsv \
  >"$work/made.tsv" 2>/dev/null || fail "wordlist -o with a lemma list"
for format in table tsv csv json; do
  "$tx7" show "$work/lemma.lst" --format "$format" >"$work/shown.$format" || fail "show --format $format"
done
diff "$work/made.tsv" "$work/shown.tsv" >/dev/null || fail "show differs from wordlist: $(cat "$work/shown.tsv")"
python3 - "$work" <<'PY' || fail "formats of a lemmatised list"
import csv, json, sys
work = sys.argv[1]
with open(f"{work}/shown.csv", encoding="utf-8", newline="") as f:
    csv_rows = list(csv.DictReader(f))
with open(f"{work}/shown.json", encoding="utf-8") as f:
    json_rows = json.load(f)["rows"]
with open(f"{work}/shown.table", encoding="utf-8") as f:
    table = f.read().splitlines()
want = [("BE", 7, "IS:3 WAS:2 ARE:1"), ("THE", 4, ""), ("CAT", 1, "")]
assert [(r["word"], int(r["frequency"]), r["forms"]) for r in csv_rows] == want, csv_rows
assert [(r["word"], r["frequency"], r["forms"]) for r in json_rows] == want, json_rows
assert table[0].split() == ["rank", "word", "frequency", "per_million", "texts", "dispersion", "forms"], table[0]
assert table[1].split()[1:3] == ["BE", "7"] and table[1].endswith("IS:3 WAS:2 ARE:1"), table[1]
PY

# Wrong uses of the options.
expect_status 2 "$tx7" wordlist "$work/text.txt" --with-tags
expect_status 2 "$tx7" wordlist "$work/text.txt" --tagged comma
expect_status 2 "$tx7" wordlist "$work/text.txt" --tagged
expect_status 2 "$tx7" wordlist "$work/text.txt" --tagged slash --with-tags=yes

finish "tx7 wordlist with lemma lists and tagged texts"
