#!/usr/bin/env bash
# tx7 wordlist and tx7 show, end to end on the bundled sample corpus: the
# figures of the list, every output format parsed by a real parser, the
# options that override the settings, and the exit codes.
#   tx7_wordlist_test.sh TX7 SAMPLE_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/cli_test_lib.sh" "$@"

# The word list of the sample, saved, with the top 5 and the totals
# ("Nature's" is one word: the apostrophe counts as a letter inside words).
"$tx7" wordlist "$sample" --mask "*.txt" -o "$work/out/sample.lst" --top 5 --totals >"$work/top.txt" \
  || fail "tx7 wordlist on the sample"
[ -f "$work/out/sample.lst" ] || fail "no saved list"
grep -qx "texts: 3" "$work/top.txt" || fail "texts total"
grep -qx "types: 277" "$work/top.txt" || fail "types total"
grep -qx "running words: 605" "$work/top.txt" || fail "running words total"
grep -Eq '^ +1  THE +29 +47933\.88 +3 +0\.71$' "$work/top.txt" || fail "first row of the top 5: $(cat "$work/top.txt")"
[ "$(grep -Ec '^ +[0-9]+  ' "$work/top.txt")" = 5 ] || fail "top 5 has 5 rows"

# The saved list in every format; each parsed and checked against the list.
for format in table tsv csv json; do
  "$tx7" show "$work/out/sample.lst" --format "$format" >"$work/show.$format" || fail "show --format $format"
done
"$tx7" show "$work/out/sample.lst" --top 5 >"$work/show_top5.table" || fail "show --top 5"
grep -v -e '^texts' -e '^running' -e '^tokens' -e '^types' -e '^$' "$work/top.txt" | diff - "$work/show_top5.table" \
  || fail "show --top 5 differs from wordlist --top 5"
python3 - "$work" <<'PY' || fail "formats"
import csv, json, sys
work = sys.argv[1]
rows = {}
with open(f"{work}/show.tsv", encoding="utf-8", newline="") as f:
    rows["tsv"] = list(csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
with open(f"{work}/show.csv", encoding="utf-8", newline="") as f:
    rows["csv"] = list(csv.reader(f))
with open(f"{work}/show.json", encoding="utf-8") as f:
    document = json.load(f)
data = document["rows"]
assert document["kind"] == "wordlist", document["kind"]
assert document["totals"] == {"texts": 3, "running_words": 605, "tokens_used": 605, "types": 277}, document["totals"]
header = ["rank", "word", "frequency", "per_million", "texts", "dispersion", "forms"]
for name in ("tsv", "csv"):
    assert rows[name][0] == header, (name, rows[name][0])
    rows[name] = [dict(zip(header, r)) for r in rows[name][1:]]
assert len(data) == len(rows["tsv"]) == len(rows["csv"]) == 277, len(data)
for j, t, c in zip(data, rows["tsv"], rows["csv"]):
    for key in header:
        assert str(j[key]) == t[key] or float(j[key]) == float(t[key]), (key, j, t)
        assert t[key] == c[key], (key, t, c)
assert data[0] == {"rank": 1, "word": "THE", "frequency": 29, "per_million": 47933.8843, "texts": 3,
                   "dispersion": data[0]["dispersion"], "forms": ""}, data[0]
assert [d["rank"] for d in data] == list(range(1, 278))
assert all(a["frequency"] >= b["frequency"] for a, b in zip(data, data[1:]))
assert sum(d["frequency"] for d in data) == 605
assert all(0.0 <= d["dispersion"] <= 1.0 and 1 <= d["texts"] <= 3 for d in data)
with open(f"{work}/show.table", encoding="utf-8") as f:
    lines = f.read().splitlines()
assert len(lines) == 278 and lines[0].split() == header, lines[0]
assert all(len(l.split()) == 6 for l in lines[1:]), "table rows (no lemma list: no forms)"
PY

# Options override the settings for the run.
printf 'In 1999 and 42 BC a wonderful day. The THE the.\n' >"$work/numbers.txt"
"$tx7" wordlist "$work/numbers.txt" --no-numbers --max-length 5 --case-sensitive --top 50 --format tsv \
  >"$work/options.tsv" || fail "wordlist with options"
grep -qP '^1\t#\t2\t[0-9.]+\t1\t' "$work/options.tsv" || fail "numbers under # first: $(cat "$work/options.tsv")"
grep -qP '\twond\+\t1\t' "$work/options.tsv" || fail "wonderful cut to wond+"
grep -qP '\tThe\t1\t' "$work/options.tsv" || fail "case-sensitive The"
! grep -q 1999 "$work/options.tsv" || fail "1999 listed"
"$tx7" wordlist "$sample" --min-freq 10 --top 1000 --format csv >"$work/min10.csv" || fail "--min-freq"
python3 -c 'import csv,sys; r=list(csv.DictReader(open(sys.argv[1]))); assert r and all(int(x["frequency"])>=10 for x in r), r' \
  "$work/min10.csv" || fail "--min-freq 10 keeps words of frequency 10 or more"
printf 'the\nof\n' >"$work/stop.txt"
"$tx7" wordlist "$sample" --stop-list "$work/stop.txt" --top 3 --format json >"$work/stop.json" || fail "--stop-list"
python3 -c 'import json,sys; w=[d["word"] for d in json.load(open(sys.argv[1]))["rows"]]; assert "THE" not in w and "OF" not in w and w[0]=="TO", w' \
  "$work/stop.json" || fail "stop list leaves THE and OF out"

# A settings file written by hand changes what the word list holds.
printf 'The the The THE cat cat dog\n' >"$work/cases.txt"
cat >"$work/hand.ini" <<'INI'
; written by hand: case-sensitive listing, words of frequency 2 or more
[WORDLIST]
case sensitive wordlisting=true
min. word frequency=2
INI
"$tx7" wordlist "$work/cases.txt" --top 50 --format tsv >"$work/plain_settings.tsv" || fail "wordlist, default settings"
"$tx7" --settings "$work/hand.ini" wordlist "$work/cases.txt" --top 50 --format tsv >"$work/hand_settings.tsv" \
  || fail "wordlist with a hand-written settings file"
[ "$(cut -f2,3 "$work/plain_settings.tsv" | tail -n +2 | tr '\t\n' ': ')" = "THE:4 CAT:2 DOG:1 " ] \
  || fail "default settings: $(cat "$work/plain_settings.tsv")"
[ "$(cut -f2,3 "$work/hand_settings.tsv" | tail -n +2 | sort | tr '\t\n' ': ')" = "The:2 cat:2 " ] \
  || fail "hand-written settings: $(cat "$work/hand_settings.tsv")"

# A plain-text list of texts, names relative to the list's folder.
mkdir -p "$work/list"
cp "$sample"/gettysburg_address.txt "$work/list/"
printf 'gettysburg_address.txt\n\n%s\n' "$sample/pride_and_prejudice_ch1.txt" >"$work/list/texts.txt"
"$tx7" wordlist --texts-file "$work/list/texts.txt" --totals --top 0 >"$work/texts_file.txt" || fail "--texts-file"
grep -qx "texts: 2" "$work/texts_file.txt" || fail "--texts-file gives 2 texts"

# One list per text.
"$tx7" wordlist "$sample" --per-text "$work/per/text" || fail "--per-text"
[ "$(ls "$work/per/text" | wc -l)" = 3 ] && [ -f "$work/per/text/gettysburg_address.lst" ] || fail "per-text lists"
"$tx7" show "$work/per/text/gettysburg_address.lst" --format json --top 1 >"$work/per.json" || fail "show per-text list"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1]))["rows"]; assert len(d)==1 and d[0]["texts"]==1, d' \
  "$work/per.json" || fail "a per-text list is based on one text"

# Exit codes: 2 for a wrong command line, 1 when the work cannot be done.
touch "$work/blocker"
expect_status 2 "$tx7" wordlist
expect_status 2 "$tx7" wordlist --bogus "$sample"
expect_status 2 "$tx7" wordlist --min-freq 0 "$sample"
expect_status 2 "$tx7" wordlist --min-freq 5 --max-freq 4 "$sample"
expect_status 2 "$tx7" wordlist --top "$sample"
expect_status 2 "$tx7" wordlist --case-sensitive=yes "$sample"
expect_status 2 "$tx7" wordlist --per-text "$work/x" -o "$work/x.lst" "$sample"
expect_status 2 "$tx7" wordlist --format xml "$sample"
expect_status 2 "$tx7" show
expect_status 2 "$tx7" show a.lst b.lst
expect_status 2 "$tx7" show "$work/out/sample.lst" --format xml
expect_status 2 "$tx7" frobnicate
expect_status 1 "$tx7" wordlist "$work/no_such_folder"
expect_status 1 "$tx7" wordlist "$sample" --mask "*.none"
expect_status 1 "$tx7" wordlist "$sample" --stop-list "$work/no_such_list.txt"
expect_status 1 "$tx7" wordlist "$sample" --per-text "$work/blocker/sub"
expect_status 1 "$tx7" wordlist "$sample" -o "$work/blocker/sub/x.lst"
expect_status 1 "$tx7" show "$work/no_such.lst"
expect_status 1 "$tx7" show "$work/stop.txt"
# A huge (sparse) file is refused on its header, never read whole; so is a
# word list's header followed by nothing but zeros.
truncate -s 2G "$work/sparse.lst"
expect_status 1 "$tx7" show "$work/sparse.lst"
head -c 57 "$work/out/sample.lst" >"$work/header_only.lst" && truncate -s 2G "$work/header_only.lst"
expect_status 1 "$tx7" show "$work/header_only.lst"
expect_status 0 "$tx7" help
grep -q "wordlist \[options\] INPUT" "$work/stdout" || fail "help documents wordlist"
grep -q "show FILE" "$work/stdout" || fail "help documents show"

finish "tx7 wordlist and show"
