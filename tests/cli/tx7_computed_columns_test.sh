#!/usr/bin/env bash
# tx7 show --column and --save-columns end to end on the bundled sample
# corpus: computed columns of a word list and of key words in every format,
# their values against the printed columns, a saved copy read back with the
# same values, and formulas that will not work.
#   tx7_computed_columns_test.sh TX7 SAMPLE_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/cli_test_lib.sh" "$@"

"$tx7" wordlist "$sample/pride_and_prejudice_ch1.txt" "$sample/gettysburg_address.txt" \
  -o "$work/words.lst" --top 0 || fail "word list"
"$tx7" wordlist "$sample/declaration_of_independence.txt" -o "$work/reference.lst" --top 0 \
  || fail "reference list"
"$tx7" keywords --max-p 0.05 --min-bic -100 --min-log-ratio 0 "$work/words.lst" \
  "$work/reference.lst" -o "$work/kw.kws" --top 0 2>/dev/null || fail "key words"

# Word list: per thousand words (the % column is per hundred), a ratio of
# two columns, left-to-right evaluation, a leading minus, a division by zero.
columns=(--column 'per_1000=rel("%") * 10' --column 'per_text=rel("Freq.")/rel("Texts")'
         --column 'twenty=2+3*4' --column 'neg=-rel("#4")*2'
         --column 'odd=1/(rel("Texts")-1)')
for format in table tsv csv json; do
  "$tx7" show "$work/words.lst" "${columns[@]}" --format "$format" >"$work/w.$format" \
    2>"$work/w.$format.err" || fail "show --column --format $format"
done
grep -q "maths error" "$work/w.json.err" || fail "division by zero reported: $(cat "$work/w.json.err")"
"$tx7" show "$work/words.lst" "${columns[@]}" --save-columns "$work/saved.lst" --format json \
  >/dev/null 2>&1 || fail "--save-columns"
"$tx7" show "$work/saved.lst" --format json >"$work/saved.json" 2>/dev/null || fail "show saved copy"
"$tx7" show "$work/saved.lst" --format tsv --column 'again=rel("per_text")*2' >"$work/again.tsv" \
  2>/dev/null || fail "a column reading a saved computed column"

python3 - "$work" <<'PY' || fail "word-list columns"
import csv, json, math, sys
work = sys.argv[1]
doc = json.load(open(f"{work}/w.json", encoding="utf-8"))
data = doc["rows"]
names = ["per_1000", "per_text", "twenty", "neg", "odd"]
with open(f"{work}/w.tsv", encoding="utf-8", newline="") as f:
    tsv = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
with open(f"{work}/w.csv", encoding="utf-8", newline="") as f:
    rows = list(csv.reader(f))
assert tsv[0][-5:] == names and rows[0][-5:] == names, (tsv[0], rows[0])
assert len(tsv) == len(rows) == len(data) + 1
table = open(f"{work}/w.table", encoding="utf-8").read().splitlines()
assert table[0].split()[-5:] == names, table[0]
def close(a, b):
    return math.isclose(a, b, rel_tol=1e-5, abs_tol=1e-9)
# Per thousand: the frequency times 1000 / the list's running words, the
# per-million column divided by 1000.
factor = 1000 / doc["totals"]["running_words"]
assert close(data[0]["per_1000"], data[0]["per_million"] / 1000), data[0]
for d, t, c in zip(data, tsv[1:], rows[1:]):
    assert close(d["per_1000"], d["frequency"] * factor), d
    assert close(d["per_text"], d["frequency"] / d["texts"]), d
    assert d["twenty"] == 20, d
    assert close(d["neg"], -2 * d["texts"]), d
    if d["texts"] == 1:
        assert d["odd"] is None and t[-1] == "" and c[-1] == "", (d, t, c)
    else:
        assert close(d["odd"], 1 / (d["texts"] - 1)), d
    for k, name in enumerate(names):
        if d[name] is not None:
            assert close(float(t[len(t) - 5 + k]), d[name]) and close(float(c[len(c) - 5 + k]), d[name])
assert any(d["texts"] == 2 for d in data) and any(d["texts"] == 1 for d in data)
# The saved copy shows the same rows and computed columns without --column.
assert json.load(open(f"{work}/saved.json", encoding="utf-8"))["rows"] == data
with open(f"{work}/again.tsv", encoding="utf-8", newline="") as f:
    again = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
assert again[0][-6:] == names + ["again"], again[0]
for d, a in zip(data, again[1:]):
    assert close(float(a[-1]), 2 * d["per_text"]), (d, a)
PY

# Key words: a ratio of the two frequencies (empty where the reference has
# none), saved and read back.
"$tx7" show "$work/kw.kws" --column 'ratio=rel("Freq.") / rel("RC. Freq.")' --format json \
  --save-columns "$work/kw2.kws" >"$work/kw.json" 2>/dev/null || fail "key words --column"
"$tx7" show "$work/kw2.kws" --format json >"$work/kw2.json" 2>/dev/null || fail "saved key words"
python3 - "$work" <<'PY' || fail "key-word columns"
import json, math, sys
work = sys.argv[1]
data = json.load(open(f"{work}/kw.json", encoding="utf-8"))["rows"]
assert data, "no key words"
for d in data:
    if d["reference_frequency"] == 0:
        assert d["ratio"] is None, d
    else:
        assert math.isclose(d["ratio"], d["frequency"] / d["reference_frequency"], rel_tol=1e-5), d
assert any(d["ratio"] is None for d in data) and any(d["ratio"] is not None for d in data)
assert json.load(open(f"{work}/kw2.json", encoding="utf-8"))["rows"] == data
PY

# Formulas that will not work, and wrong command lines.
expect_status 1 "$tx7" show "$work/words.lst" --column 'x=(1+2'
grep -q "missing bracket" "$work/stderr" || fail "missing bracket named: $(cat "$work/stderr")"
expect_status 1 "$tx7" show "$work/words.lst" --column 'x=rel("Frequency")'
grep -q 'no such column' "$work/stderr" || fail "missing column named: $(cat "$work/stderr")"
expect_status 1 "$tx7" show "$work/words.lst" --column 'x=rel(9)'
grep -q 'its own column' "$work/stderr" || fail "own column named: $(cat "$work/stderr")"
expect_status 2 "$tx7" show "$work/words.lst" --column 'no formula'
expect_status 2 "$tx7" show "$work/words.lst" --save-columns
[ ! -e "$work/x.lst" ] || fail "nothing saved after a refused formula"
expect_status 1 "$tx7" show "$work/words.lst" --column 'x=(1' --save-columns "$work/x.lst"
[ ! -e "$work/x.lst" ] || fail "a refused formula saves nothing"

finish "tx7 computed columns"
