#!/usr/bin/env bash
# tx7 concord end to end: a table of small inputs with the lines expected,
# every output format parsed by a real parser and checked against the
# texts' own bytes, the options, the errors and the exit codes.
#   tx7_concord_test.sh TX7 SAMPLE_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/cli_test_lib.sh" "$@"

mkdir -p "$work/in"
printf 'one two three two one\nthe The THE end\n' >"$work/in/small.txt"
printf 'The cat sat on the mat. The dog and the cat ran home.\nA cat is at home; the house of the cats is warm. United\nStates.\n' \
  >"$work/in/animals.txt"
printf 'caf\xc3\xa9\nhome\n' >"$work/in/words.txt"

# Each case: a name, the arguments after "concord" (the text is added),
# and the TSV columns word_number,hit of the lines expected, in order.
check_case() {
  local name=$1 text=$2 want=$3
  shift 3
  local got
  got=$("$tx7" --quiet concord "$@" "$work/in/$text" --format tsv 2>"$work/stderr" |
    awk -F'\t' 'NR > 1 { printf "%s%s:%s", (NR > 2 ? " " : ""), $2, $6 }') ||
    { fail "$name: tx7 concord $* failed: $(cat "$work/stderr")"; return; }
  [ "$got" = "$want" ] || fail "$name: got '$got', wanted '$want'"
}
check_case "plain word, sorted on the hit then R1" small.txt "4:two 2:two" -s two
check_case "case ignored, sorted on R1 then L1" small.txt "8:THE 6:the 7:The" -s the --sort 1R,1L
check_case "case sensitive" small.txt "7:The" -s The --case-sensitive
check_case "wildcard" animals.txt "2:cat 11:cat 15:cat 23:cats" -s "cat*" --sort file,position
check_case "alternatives and text order" animals.txt "8:dog 13:home 18:home" -s "dog/home" --sort file,position
check_case "two search words" animals.txt "6:mat 25:warm" -s mat -s warm --sort file,position
check_case "phrase across a line break" animals.txt "26:United States" -s "united states"
check_case "sorted on L1" animals.txt "15:cat 2:cat 11:cat" -s cat --sort 1L,2L
check_case "context word within its horizons" animals.txt "2:cat 11:cat" \
  -s cat --context the --context-horizons 1,0 --sort file,position
check_case "context word outside its horizons" animals.txt "" \
  -s cat --context mat --context-horizons 0,3
check_case "context stops at the sentence" animals.txt "" \
  -s dog --context mat --context-horizons 3,0 --stop-at sentence
check_case "context crosses sentences otherwise" animals.txt "8:dog" \
  -s dog --context mat --context-horizons 3,0
check_case "exclusion word" animals.txt "2:cat 15:cat" -s cat --exclude dog --sort file,position
check_case "at most N per search word" animals.txt "2:cat 11:cat 1:The 5:the" \
  -s the -s cat --max-hits 2 --sort hit,position
check_case "search words from a file" animals.txt "13:home 18:home" \
  --search-file "$work/in/words.txt" --sort file,position

# The KWIC table: left context right-aligned in --width characters, the hit
# in brackets (bold only on a terminal), line breaks shown as spaces.
"$tx7" --quiet concord -s two --width 8 "$work/in/small.txt" >"$work/table.txt" || fail "table"
cat >"$work/table.want" <<'TABLE'
N  file       word  concordance
1  small.txt     4  o three [two] one the
2  small.txt     2      one [two] three t
TABLE
diff "$work/table.want" "$work/table.txt" || fail "the KWIC table"

# Every format on the sample: the same lines, and each hit is in its file
# at its byte position and is the word numbered so by the word list's
# tokenisation.
for format in tsv csv json; do
  "$tx7" --quiet concord -s "nation/liberty" "$sample" --format "$format" >"$work/lines.$format" \
    || fail "concord --format $format"
done
"$tx7" --quiet concord -s "nation/liberty" "$sample" -o "$work/out.csv" || fail "-o out.csv"
cmp -s "$work/out.csv" "$work/lines.csv" || fail "-o out.csv differs from --format csv"
python3 - "$work" <<'PY' || fail "formats"
import csv, json, re, sys
work = sys.argv[1]
with open(f"{work}/lines.tsv", encoding="utf-8", newline="") as f:
    tsv = list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
with open(f"{work}/lines.csv", encoding="utf-8", newline="") as f:
    rows = list(csv.DictReader(f))
with open(f"{work}/lines.json", encoding="utf-8") as f:
    doc = json.load(f)
data = doc["rows"]
assert doc["kind"] == "concordance", doc["kind"]
assert doc["totals"] == {"lines": len(data), "texts_searched": 3}, doc["totals"]
assert doc["settings"]["search_words"] == ["nation/liberty"], doc["settings"]
assert len(tsv) == len(rows) == len(data) > 0, (len(tsv), len(rows), len(data))
for t, c, j in zip(tsv, rows, data):
    assert t == c, (t, c)
    assert {k: str(v) for k, v in j.items()} == t, (j, t)
    raw = open(j["file"], "rb").read()
    hit = j["hit"].encode()
    assert raw[j["byte_position"]:j["byte_position"] + len(hit)] == hit, j
    words = re.findall(r"[A-Za-z0-9]+(?:['-][A-Za-z0-9]+)*", raw[:j["byte_position"]].decode())
    assert len(words) + 1 == j["word_number"], (j, len(words))
    assert j["hit"].upper() in ("NATION", "LIBERTY"), j
assert [j["hit"].upper() for j in data] == sorted(j["hit"].upper() for j in data)
PY

# Wrong command lines: exit 2, saying what is wrong.
expect_status 2 "$tx7" concord "$work/in/small.txt"
grep -q "search word" "$work/stderr" || fail "no search word: $(cat "$work/stderr")"
expect_status 2 "$tx7" concord -s two
expect_status 2 "$tx7" concord -s two --sort 6R "$work/in/small.txt"
expect_status 2 "$tx7" concord -s two --sort 1R,2R,3R,4R "$work/in/small.txt"
expect_status 2 "$tx7" concord -s two --context-horizons 51,0 "$work/in/small.txt"
expect_status 2 "$tx7" concord -s two --stop-at chapter "$work/in/small.txt"
expect_status 2 "$tx7" concord -s two --width 0 "$work/in/small.txt"
expect_status 2 "$tx7" concord -s two -o out.cnc "$work/in/small.txt"
expect_status 1 "$tx7" concord -s two "$work/in/missing.txt"
# -o never writes over a text read: refused, and the text is unchanged.
cp "$work/in/small.txt" "$work/in/small.csv"
cp "$work/in/small.csv" "$work/small.before"
expect_status 1 "$tx7" concord -s two "$work/in/small.csv" -o "$work/in/small.csv"
cmp -s "$work/in/small.csv" "$work/small.before" || fail "-o over a text read changed it"
expect_status 1 "$tx7" concord --search-file "$work/in/none.txt" "$work/in/small.txt"

# A text that cannot be read is named, the others give their lines, and the
# exit status says the lines are incomplete (3) unless told to skip it.
mkdir -p "$work/mixed"
cp "$work/in/small.txt" "$work/mixed/"
ln -s "$work/nowhere.txt" "$work/mixed/broken.txt"
expect_status 3 "$tx7" --quiet concord -s two "$work/mixed" --format tsv
[ "$(grep -c two "$work/stdout")" = 2 ] || fail "the readable text's lines: $(cat "$work/stdout")"
grep -q "broken.txt" "$work/stderr" || fail "the text not read is named: $(cat "$work/stderr")"
expect_status 0 "$tx7" --quiet concord -s two "$work/mixed" --skip-unreadable

# No hits is not a failure.
expect_status 0 "$tx7" --quiet concord -s absent "$work/in/small.txt"
grep -q "0 lines" "$work/stderr" || fail "no hits: $(cat "$work/stderr")"

# Help.
"$tx7" concord --help >"$work/help.txt" || fail "concord --help"
grep -q -- "--context-horizons" "$work/help.txt" || fail "help names the options"

finish "tx7 concord"
