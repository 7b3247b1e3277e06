#!/usr/bin/env bash
# tx7 keywords and tx7 show of saved key words, end to end on the bundled
# sample corpus: the opening of a novel against the two other sample texts. The
# rows printed and the rows of the saved file agree in every format; the
# options reach the computation; wrong command lines and unusable files give
# the right exit codes.
#   tx7_keywords_test.sh TX7 SAMPLE_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/cli_test_lib.sh" "$@"

"$tx7" wordlist "$sample/pride_and_prejudice_ch1.txt" -o "$work/study.lst" --top 0 || fail "study list"
"$tx7" wordlist "$sample/declaration_of_independence.txt" "$sample/gettysburg_address.txt" \
  -o "$work/reference.lst" --top 0 || fail "reference list"

# A study text of 153 words needs looser thresholds than the defaults.
loose=(--max-p 0.05 --min-bic -100 --min-log-ratio 0)
cd "$work"
"$tx7" keywords "${loose[@]}" study.lst reference.lst --top 0 2>"$work/summary" || fail "keywords, default output"
[ -f "$work/study.kws" ] || fail "the default output is the study list's name with .kws"
grep -Eq '^tx7: [0-9]+ key words \([0-9]+ positive, [0-9]+ negative\)$' "$work/summary" \
  || fail "summary line: $(cat "$work/summary")"
for format in table tsv csv json; do
  "$tx7" keywords "${loose[@]}" study.lst reference.lst -o "$work/out/kw.kws" --top 1000 --format "$format" \
    >"$work/kw.$format" 2>/dev/null || fail "keywords --format $format"
  "$tx7" show "$work/out/kw.kws" --format "$format" >"$work/show.$format" || fail "show --format $format"
  diff -q "$work/kw.$format" "$work/show.$format" >/dev/null || fail "keywords and show differ ($format)"
done
python3 - "$work" <<'PY' || fail "rows"
import csv, json, math, sys
work = sys.argv[1]
with open(f"{work}/kw.tsv", encoding="utf-8", newline="") as f:
    tsv = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
with open(f"{work}/kw.csv", encoding="utf-8", newline="") as f:
    rows = list(csv.reader(f))
with open(f"{work}/kw.json", encoding="utf-8") as f:
    data = json.load(f)["rows"]
header = ["rank", "word", "frequency", "percent", "reference_frequency", "reference_percent",
          "keyness", "p", "log_ratio", "bic"]
assert tsv[0] == header and rows[0] == header, tsv[0]
assert [r[1] for r in tsv[1:]] == [r[1] for r in rows[1:]] == [d["word"] for d in data]
words = [d["word"] for d in data]
# The study text's token total, from any row: frequency * 100 / percent.
study_tokens = round(data[0]["frequency"] * 100 / data[0]["percent"])
assert "BENNET" in words, words[:20]
keyness = [d["keyness"] for d in data]
# Positive key words first, most key first; negative ones last.
assert keyness == sorted(keyness, reverse=True), keyness
# Key words of one frequency pair share their keyness: alphabetical order.
pairs = [(d["frequency"], d["reference_frequency"]) for d in data]
for pair in set(pairs):
    tied = [w for w, p in zip(words, pairs) if p == pair]
    assert tied == sorted(tied), tied
for d in data:
    assert d["p"] <= 0.05, d
    if d["keyness"] > 0:
        assert d["log_ratio"] >= 0 and d["frequency"] >= 2, d
    assert math.isclose(d["percent"], d["frequency"] * 100 / study_tokens, rel_tol=1e-4), d
PY

# The options reach the computation.
"$tx7" keywords "${loose[@]}" --max-keywords 3 --no-save study.lst reference.lst --format tsv >"$work/three.tsv" \
  2>/dev/null || fail "--max-keywords 3"
[ "$(tail -n +2 "$work/three.tsv" | wc -l)" = 3 ] || fail "--max-keywords 3 keeps 3: $(cat "$work/three.tsv")"
"$tx7" keywords "${loose[@]}" --no-negative --no-save study.lst reference.lst --top 1000 --format json \
  >"$work/positive.json" 2>/dev/null || fail "--no-negative"
python3 -c "import json,sys; d=json.load(open(sys.argv[1]))['rows']; assert d and all(r['keyness']>0 for r in d)" \
  "$work/positive.json" || fail "--no-negative leaves only positive key words"
# Other thresholds leave the order of equal key words as it was.
"$tx7" keywords --max-p 0.05 --min-bic 0 --min-log-ratio 0 --no-save study.lst reference.lst --top 5 --format tsv \
  >"$work/bic.tsv" 2>/dev/null || fail "--min-bic 0"
[ "$(cut -f2 "$work/bic.tsv")" = "$(head -n 6 "$work/kw.tsv" | cut -f2)" ] \
  || fail "the first key words differ with --min-bic 0: $(cut -f2 "$work/bic.tsv" | tr '\n' ' ')"
"$tx7" keywords --no-save study.lst reference.lst --format tsv >"$work/strict.tsv" 2>/dev/null \
  || fail "default thresholds"
[ "$(wc -l <"$work/strict.tsv")" -lt "$(wc -l <"$work/kw.tsv")" ] || fail "default thresholds keep fewer key words"

# Wrong command lines: exit 2. Unusable files: exit 1.
expect_status 2 "$tx7" keywords study.lst
expect_status 2 "$tx7" keywords study.lst reference.lst extra.lst
expect_status 2 "$tx7" keywords --max-p 2 study.lst reference.lst
expect_status 2 "$tx7" keywords --max-p abc study.lst reference.lst
expect_status 2 "$tx7" keywords --min-freq 0 study.lst reference.lst
expect_status 2 "$tx7" keywords --bogus study.lst reference.lst
expect_status 2 "$tx7" keywords --no-save -o x.kws study.lst reference.lst
# Lists made under other rules are compared, with one warning line each on
# stderr and exit status 0; lists made alike give none.
"$tx7" wordlist "$sample/pride_and_prejudice_ch1.txt" --case-sensitive --min-length 3 --no-numbers \
  -o "$work/unlike.lst" --top 0 2>/dev/null || fail "unlike study list"
expect_status 0 "$tx7" keywords --no-save unlike.lst reference.lst --top 0
[ "$(grep -c '^tx7: warning: ' "$work/stderr")" = 3 ] || fail "three warnings: $(cat "$work/stderr")"
grep -q "case sensitivity (yes and no)" "$work/stderr" || fail "case warning"
grep -q "minimum word length (3 and 1)" "$work/stderr" || fail "length warning"
grep -q "counting numbers (no and yes)" "$work/stderr" || fail "numbers warning"
expect_status 0 "$tx7" keywords --no-save reference.lst study.lst --top 0
grep -q "^tx7: warning: reference.lst: the study list has more running words" "$work/stderr" \
  || fail "larger study list: $(cat "$work/stderr")"
expect_status 0 "$tx7" keywords --no-save study.lst reference.lst --top 0
grep -q "warning" "$work/stderr" && fail "warnings for lists made alike: $(cat "$work/stderr")"

# Each failure names its one reason, as the library gives it.
expect_status 1 "$tx7" keywords study.lst missing.lst
expect_status 1 "$tx7" keywords study.lst ./study.lst
grep -q "are the same file" "$work/stderr" || fail "same file: $(cat "$work/stderr")"
expect_status 1 "$tx7" keywords "$sample/gettysburg_address.txt" reference.lst
grep -q "study list: .*gettysburg_address.txt is not a word list" "$work/stderr" \
  || fail "a text as study list: $(cat "$work/stderr")"
expect_status 1 "$tx7" keywords study.lst "$work/out/kw.kws"
grep -q "reference corpus list: .*kw.kws is not a word list" "$work/stderr" \
  || fail "key words as reference: $(cat "$work/stderr")"
head -c 300 reference.lst >cut.lst
expect_status 1 "$tx7" keywords study.lst cut.lst
grep -q "cut.lst is damaged" "$work/stderr" || fail "cut reference: $(cat "$work/stderr")"
expect_status 1 "$tx7" show "$sample/gettysburg_address.txt"
grep -q "is not a word list or key words" "$work/stderr" || fail "show a text: $(cat "$work/stderr")"
head -c 200 "$work/out/kw.kws" >cut.kws
expect_status 1 "$tx7" show cut.kws
grep -q "cut.kws is damaged" "$work/stderr" || fail "show cut key words: $(cat "$work/stderr")"

finish "tx7 keywords"
