#!/usr/bin/env bash
# tx7 output that scripts use, end to end on small texts whose figures are
# known by hand: the JSON object (kind, totals, settings, rows), the
# frequency per million running words (lemma heads included), show --totals,
# -o by extension (result file, TSV, CSV, JSON, a wrong one, /dev/null and a
# FIFO), and --min-freq above 255.
#   tx7_output_test.sh TX7 SAMPLE_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/cli_test_lib.sh" "$@"

# Two texts, 8 running words: THE 3, DOG 2, CAT, SAW, RAN 1 each.
mkdir -p "$work/texts"
printf 'the cat saw the dog\n' >"$work/texts/a.txt"
printf 'The dog ran\n' >"$work/texts/b.txt"
printf 'saw\n' >"$work/stop.txt"
printf 'be -> is, was\n' >"$work/lemmas.txt"
printf 'is was is be the\n' >"$work/lemma_text.txt"

# The JSON object, case by case: the command's options, then what the
# object must hold (checked in python against these hand counts).
check_json() {  # NAME EXPECTED-PYTHON-DICT tx7-arguments...
  local name=$1 expected=$2; shift 2
  "$tx7" "$@" --format json >"$work/$name.json" 2>"$work/$name.err" || { fail "$name: tx7 $* -- $(cat "$work/$name.err")"; return; }
  python3 - "$work/$name.json" "$expected" <<'PY' || fail "$name: $(cat "$work/$name.json")"
import json, sys
document = json.load(open(sys.argv[1], encoding="utf-8"))
want = eval(sys.argv[2])
assert list(document) == ["kind", "totals", "settings", "rows"], list(document)
for part in ("kind", "totals"):
    assert document[part] == want[part], (part, document[part], want[part])
for key, value in want["settings"].items():
    assert document["settings"].get(key) == value, (key, document["settings"].get(key), value)
for key in want.get("no_settings", ()):
    assert key not in document["settings"], key
rows = [tuple(r[k] for k in want["row_keys"]) for r in document["rows"]]
assert rows == want["rows"], rows
PY
}

check_json plain "{'kind': 'wordlist',
  'totals': {'texts': 2, 'running_words': 8, 'tokens_used': 8, 'types': 5},
  'settings': {'case_sensitive': False, 'min_word_length': 1, 'max_word_length': 50,
               'min_frequency': 1, 'numbers_included': True},
  'no_settings': ['stop_list', 'lemma_list', 'match_list'],
  'row_keys': ['rank', 'word', 'frequency', 'per_million', 'texts', 'forms'],
  'rows': [(1, 'THE', 3, 375000.0, 2, ''), (2, 'DOG', 2, 250000.0, 2, ''),
           (3, 'CAT', 1, 125000.0, 1, ''), (4, 'RAN', 1, 125000.0, 1, ''),
           (5, 'SAW', 1, 125000.0, 1, '')]}" \
  wordlist "$work/texts"
# A stop word leaves the rows, not the running words: per million stays of
# the running words.
check_json settings "{'kind': 'wordlist',
  'totals': {'texts': 2, 'running_words': 8, 'tokens_used': 8, 'types': 5},
  'settings': {'case_sensitive': True, 'min_word_length': 3, 'stop_list': '$work/stop.txt',
               'numbers_included': False},
  'row_keys': ['word', 'frequency', 'per_million'],
  'rows': [('dog', 2, 250000.0), ('the', 2, 250000.0), ('cat', 1, 125000.0)]}" \
  wordlist "$work/texts" --case-sensitive --min-length 3 --max-freq 2 --stop-list "$work/stop.txt" \
  --no-numbers --top 3
# A lemma head's per million is of the lemma's total: BE 4 of 5 words.
check_json lemma "{'kind': 'wordlist',
  'totals': {'texts': 1, 'running_words': 5, 'tokens_used': 5, 'types': 2},
  'settings': {'lemma_list': '$work/lemmas.txt'},
  'row_keys': ['word', 'frequency', 'per_million', 'forms'],
  'rows': [('BE', 4, 800000.0, 'IS:2 WAS:1'), ('THE', 1, 200000.0, '')]}" \
  wordlist "$work/lemma_text.txt" --lemma-list "$work/lemmas.txt"
# With a lemma list a minimum frequency keeps rows by what they show: the
# head by the lemma's total, every form counted in it (BE's own 1 and WAS's
# 1 are below 2).
check_json lemma_min "{'kind': 'wordlist',
  'totals': {'texts': 1, 'running_words': 5, 'tokens_used': 5, 'types': 1},
  'settings': {'min_frequency': 2},
  'row_keys': ['word', 'frequency', 'forms'],
  'rows': [('BE', 4, 'IS:2 WAS:1')]}" \
  wordlist "$work/lemma_text.txt" --lemma-list "$work/lemmas.txt" --min-freq 2
# --top 0 with JSON: the object without rows.
check_json top0 "{'kind': 'wordlist',
  'totals': {'texts': 2, 'running_words': 8, 'tokens_used': 8, 'types': 5},
  'settings': {}, 'row_keys': [], 'rows': []}" \
  wordlist "$work/texts" --top 0

# A saved list shows the same object as the list computed, and its totals.
"$tx7" wordlist "$work/texts" --stop-list "$work/stop.txt" -o "$work/out/saved.lst" --format json \
  >"$work/made.json" 2>/dev/null || fail "wordlist -o saved.lst"
"$tx7" show "$work/out/saved.lst" --format json >"$work/shown.json" || fail "show --format json"
diff "$work/made.json" "$work/shown.json" >/dev/null || fail "show's object differs: $(diff "$work/made.json" "$work/shown.json")"
expect_status 0 "$tx7" show "$work/out/saved.lst" --totals --top 1
[ "$(cat "$work/stdout")" = "$(printf 'texts: 2\nrunning words: 8\ntokens used: 8\ntypes: 4\n\nrank  word  frequency  per_million  texts  dispersion  forms\n   1  THE           3    375000.00      2        0.51')" ] \
  || fail "show --totals: $(cat "$work/stdout")"
expect_status 0 "$tx7" show "$work/out/saved.lst" --totals --format tsv --top 1
grep -qx 'running words: 8' "$work/stderr" && ! grep -q 'running' "$work/stdout" \
  || fail "show --totals --format tsv: totals on stderr"

# -o chooses by extension: each case the exit status and what it writes.
cd "$work"
for case in "out/w.lst:0:result" "out/w.tsv:0:tsv" "out/w.csv:0:csv" "out/w.json:0:json" \
    "out/W.TSV:0:tsv" "out/w.txt:2:none" "out/w.kws:2:none" "out/w:2:none" "out/w.lst.bak:2:none"; do
  IFS=: read -r name status kind <<<"$case"
  rm -f "$name"
  expect_status "$status" "$tx7" wordlist "$work/texts" -o "$name" --top 1
  case $kind in
    none)
      [ ! -e "$name" ] || fail "-o $name wrote a file"
      grep -q -- '-o takes a name ending in .lst (the result) or .tsv, .csv or .json' "$work/stderr" \
        || fail "-o $name: message $(cat "$work/stderr")"
      ;;
    result)
      "$tx7" show "$name" --format tsv --top 1 | grep -qP '^1\tTHE\t3\t375000.0000\t2\t' || fail "-o $name: not a word list"
      ;;
    *)
      python3 - "$name" "$kind" <<'PY' || fail "-o $name: $(head -3 "$name")"
import csv, json, sys
name, kind = sys.argv[1:]
if kind == "json":
    document = json.load(open(name, encoding="utf-8"))
    rows = [[str(r["word"]), str(r["frequency"])] for r in document["rows"]]
    assert document["totals"]["types"] == 5
else:
    table = list(csv.reader(open(name, encoding="utf-8", newline=""), delimiter="\t" if kind == "tsv" else ","))
    assert table[0][:4] == ["rank", "word", "frequency", "per_million"], table[0]
    rows = [r[1:3] for r in table[1:]]
# All the rows, whatever --top printed.
assert rows == [["THE", "3"], ["DOG", "2"], ["CAT", "1"], ["RAN", "1"], ["SAW", "1"]], rows
PY
      grep -q '^rank' "$work/stdout" || fail "-o $name: the top rows are still printed"
      ;;
  esac
done
expect_status 2 "$tx7" wordlist "$work/texts" -o out/w.kws
grep -q "another tool's result" "$work/stderr" || fail "-o .kws for a word list: $(cat "$work/stderr")"
# Rows are never written over one of the texts read, whatever its name.
printf 'a\tb\n' >"$work/table.tsv"
cp "$work/table.tsv" "$work/table.before"
expect_status 1 "$tx7" wordlist "$work/table.tsv" -o "$work/table.tsv" --top 0
grep -q "is one of the texts read" "$work/stderr" || fail "-o a text: $(cat "$work/stderr")"
cmp -s "$work/table.tsv" "$work/table.before" || fail "a text was written over"

# A device is written as named: nothing is made beside it.
expect_status 0 "$tx7" wordlist "$work/texts" -o /dev/null --top 0
[ ! -e /dev/null.lst ] && [ -c /dev/null ] || fail "-o /dev/null"
# A FIFO gets the result file as named, read whole by its reader.
mkfifo "$work/pipe" "$work/rows.json"
cat "$work/pipe" >"$work/from_pipe.lst" &
reader=$!
expect_status 0 "$tx7" wordlist "$work/texts" -o "$work/pipe" --top 0
wait "$reader"
[ -p "$work/pipe" ] || fail "the FIFO was replaced"
"$tx7" show "$work/from_pipe.lst" --format tsv --top 1 | grep -qP '^1\tTHE\t3\t' || fail "the list read from the FIFO"
# Rows go to a FIFO named .json as JSON.
cat "$work/rows.json" >"$work/from_pipe.json" &
reader=$!
expect_status 0 "$tx7" wordlist "$work/texts" -o "$work/rows.json" --top 0
wait "$reader"
[ -p "$work/rows.json" ] || fail "the .json FIFO was replaced"
python3 -c 'import json,sys; assert len(json.load(open(sys.argv[1]))["rows"]) == 5' "$work/from_pipe.json" \
  || fail "JSON rows through a FIFO: $(cat "$work/from_pipe.json")"

# --min-freq above 255, on a text of known counts: ALPHA 400, BETA 300,
# GAMMA 299, DELTA 5 (1004 running words). The rows below 300 are dropped
# from what is printed and saved; the totals stay those of the text.
python3 -c 'print(" ".join(["alpha"] * 400 + ["beta"] * 300 + ["gamma"] * 299 + ["delta"] * 5))' \
  >"$work/counts.txt"
"$tx7" wordlist "$work/counts.txt" --min-freq 300 -o "$work/min300.lst" --format tsv \
  >"$work/min300.tsv" 2>/dev/null || fail "--min-freq 300"
[ "$(tail -n +2 "$work/min300.tsv" | cut -f2-4 | tr '\t\n' ': ')" = "ALPHA:400:398406.3745 BETA:300:298804.7809 " ] \
  || fail "--min-freq 300 rows: $(cat "$work/min300.tsv")"
"$tx7" show "$work/min300.lst" --format json >"$work/min300.json" || fail "show the --min-freq 300 list"
python3 - "$work/min300.json" <<'PY' || fail "--min-freq 300 saved: $(cat "$work/min300.json")"
import json, sys
d = json.load(open(sys.argv[1]))
assert [(r["word"], r["frequency"]) for r in d["rows"]] == [("ALPHA", 400), ("BETA", 300)], d["rows"]
assert d["totals"] == {"texts": 1, "running_words": 1004, "tokens_used": 1004, "types": 2}, d["totals"]
assert d["settings"]["min_frequency"] == 300, d["settings"]
PY
"$tx7" wordlist "$work/counts.txt" --min-freq 300 -o "$work/min300.csv" --top 0 2>/dev/null || fail "--min-freq 300 -o csv"
[ "$(tail -n +2 "$work/min300.csv" | cut -d, -f2 | tr -d '\r' | tr '\n' ' ')" = "ALPHA BETA " ] \
  || fail "--min-freq 300 CSV rows: $(cat "$work/min300.csv")"
"$tx7" wordlist "$work/counts.txt" --min-freq 255 --format tsv >"$work/min255.tsv" || fail "--min-freq 255"
[ "$(tail -n +2 "$work/min255.tsv" | cut -f2 | tr '\n' ' ')" = "ALPHA BETA GAMMA " ] || fail "--min-freq 255: $(cat "$work/min255.tsv")"
expect_status 0 "$tx7" wordlist "$work/counts.txt" --min-freq 401 --totals
grep -qx 'types: 0' "$work/stdout" && grep -qx 'running words: 1004' "$work/stdout" || fail "--min-freq 401: $(cat "$work/stdout")"
# The minimum asked is the list's minimum even when no row falls below it.
python3 -c 'print(" ".join(["alpha"] * 300))' >"$work/alpha.txt"
"$tx7" wordlist "$work/alpha.txt" --min-freq 300 --format json >"$work/alpha.json" || fail "--min-freq 300, all kept"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["settings"]["min_frequency"] == 300 and len(d["rows"]) == 1, d' \
  "$work/alpha.json" || fail "--min-freq 300 with every row kept: $(cat "$work/alpha.json")"
# A head above 300 only by its forms' frequencies is kept, whole.
python3 -c 'print(" ".join(["is"] * 200 + ["was"] * 150 + ["be"] * 10 + ["the"] * 299))' >"$work/be.txt"
"$tx7" wordlist "$work/be.txt" --lemma-list "$work/lemmas.txt" --min-freq 300 --format tsv >"$work/be.tsv" \
  || fail "--min-freq 300 with a lemma list"
[ "$(tail -n +2 "$work/be.tsv" | cut -f2,3,7 | tr '\t\n' ': ')" = "BE:360:IS:200 WAS:150 " ] \
  || fail "--min-freq 300 with a lemma list: $(cat "$work/be.tsv")"
expect_status 2 "$tx7" wordlist "$work/counts.txt" --min-freq 300 --per-text "$work/per"
expect_status 2 "$tx7" wordlist "$work/counts.txt" --min-freq 2147483648
expect_status 2 "$tx7" wordlist "$work/counts.txt" --min-freq 500 --max-freq 400

# Key words: the object, -o by extension, show --totals.
"$tx7" wordlist "$sample/pride_and_prejudice_ch1.txt" -o "$work/study.lst" --top 0 2>/dev/null || fail "study list"
"$tx7" wordlist "$sample/declaration_of_independence.txt" "$sample/gettysburg_address.txt" \
  -o "$work/reference.lst" --top 0 2>/dev/null || fail "reference list"
loose=(--max-p 0.05 --min-bic -100 --min-log-ratio 0)
"$tx7" keywords "${loose[@]}" study.lst reference.lst -o "$work/kw.kws" --format json --top 2 \
  >"$work/kw.json" 2>/dev/null || fail "keywords --format json"
"$tx7" show "$work/kw.kws" --format json --top 2 >"$work/kw_shown.json" || fail "show kw.kws"
diff "$work/kw.json" "$work/kw_shown.json" >/dev/null || fail "keywords and show objects differ"
python3 - "$work/kw.json" <<'PY' || fail "key-word object: $(cat "$work/kw.json")"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["kind"] == "keywords" and len(d["rows"]) == 2, d
t, s = d["totals"], d["settings"]
assert t["key_words"] == t["positive"] + t["negative"] > 2, t
assert t["study_tokens"] == 153 and t["reference_tokens"] > 0, t
assert s["study_list"].endswith("study.lst") and s["reference_list"].endswith("reference.lst"), s
assert s["max_p"] == 0.05 and s["min_bic"] == -100 and s["min_log_ratio"] == 0, s
assert s["negative_excluded"] is False and s["min_frequency"] == 2, s
row = d["rows"][0]
assert abs(row["percent"] - row["frequency"] * 100 / t["study_tokens"]) < 1e-5, row
PY
expect_status 0 "$tx7" show "$work/kw.kws" --totals --top 0
grep -Eqx 'key words: [0-9]+' "$work/stdout" && grep -qx 'study tokens: 153' "$work/stdout" \
  || fail "show --totals of key words: $(cat "$work/stdout")"
expect_status 0 "$tx7" keywords "${loose[@]}" study.lst reference.lst -o "$work/kw_rows.tsv" --top 0
[ "$(head -1 "$work/kw_rows.tsv" | cut -f1-3)" = "$(printf 'rank\tword\tfrequency')" ] \
  && [ "$(tail -n +2 "$work/kw_rows.tsv" | wc -l)" -gt 2 ] || fail "keywords -o .tsv"
expect_status 2 "$tx7" keywords study.lst reference.lst -o "$work/kw.lst"
expect_status 2 "$tx7" keywords study.lst reference.lst -o "$work/kw.txt"
# show -o writes the rows of a saved result, or the result again.
expect_status 0 "$tx7" show "$work/kw.kws" -o "$work/kw_again.csv" --top 0
[ "$(tail -n +2 "$work/kw_again.csv" | wc -l)" = "$(tail -n +2 "$work/kw_rows.tsv" | wc -l)" ] || fail "show -o .csv of key words"
expect_status 0 "$tx7" show "$work/min300.lst" -o "$work/copy.lst" --top 0
cmp -s "$work/min300.lst" "$work/copy.lst" || fail "show -o .lst writes the same list"
expect_status 2 "$tx7" show "$work/min300.lst" -o "$work/copy.kws"

finish "tx7 output for scripts"
