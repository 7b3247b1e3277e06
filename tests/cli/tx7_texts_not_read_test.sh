#!/usr/bin/env bash
# tx7 wordlist end to end on texts it cannot or must not read, and on saves
# that must not destroy a file: every text not read is named on stderr and
# in the result's notes, the exit status says the result is incomplete (3)
# unless --skip-unreadable, binary files are skipped by name, zip archives
# are read as folders of texts, a stop list that cannot be read fails the
# run, and a save keeps inputs, permission bits, links and long names.
#   tx7_texts_not_read_test.sh TX7 SAMPLE_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/cli_test_lib.sh" "$@"

# Whether a saved list's notes hold a line (UTF-16 in the file).
notes_hold() {
  python3 - "$1" "$2" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if sys.argv[2].encode("utf-16-le") in data else 1)
PY
}

# ---- Unreadable texts among readable ones ---------------------------------
# Each row: a case name and a command that puts one unreadable entry into
# $corpus. As root every file is readable, so the permission row is skipped.
corpus="$work/corpus"
rows=(dangling_link fifo bad_name unlistable_folder permission)
for row in "${rows[@]}"; do
  rm -rf "$corpus" && mkdir -p "$corpus"
  printf 'red green blue\n' >"$corpus/a.txt"
  printf 'red sky\n' >"$corpus/b.txt"
  recursive=()
  case $row in
    dangling_link) ln -s "$corpus/nowhere.txt" "$corpus/c.txt"; shown="$corpus/c.txt" ;;
    fifo) mkfifo "$corpus/c.txt"; shown="$corpus/c.txt" ;;
    bad_name) printf 'lost words\n' >"$corpus/$(printf 'c\xff.txt')"; shown="$corpus/c\\xFF.txt" ;;
    unlistable_folder)
      if [ "$(id -u)" = 0 ]; then echo "skipped as root: $row (root lists every folder)"; continue; fi
      mkdir "$corpus/sub"; printf 'lost\n' >"$corpus/sub/c.txt"; chmod 000 "$corpus/sub"
      recursive=(-r); shown="$corpus/sub/" ;;
    permission)
      if [ "$(id -u)" = 0 ]; then echo "skipped as root: $row (root reads every file)"; continue; fi
      printf 'lost words\n' >"$corpus/c.txt"; chmod 000 "$corpus/c.txt"; shown="$corpus/c.txt" ;;
  esac
  expect_status 3 "$tx7" wordlist "$corpus" "${recursive[@]}" -o "$work/$row.lst" --totals --top 0
  grep -qF "tx7: not read: $shown (" "$work/stderr" || fail "$row: not named: $(cat "$work/stderr")"
  grep -qx "texts: 2" "$work/stdout" || fail "$row: the readable texts: $(cat "$work/stdout")"
  grep -qx "running words: 5" "$work/stdout" || fail "$row: words of the readable texts"
  [ -f "$work/$row.lst" ] || fail "$row: the list of the readable texts is saved"
  notes_hold "$work/$row.lst" "Texts not read: 1" || fail "$row: the notes name the text"
  expect_status 0 "$tx7" wordlist "$corpus" "${recursive[@]}" --skip-unreadable --top 0
  grep -qF "tx7: not read: $shown (" "$work/stderr" || fail "$row: --skip-unreadable still names it"
  chmod -R u+rwx "$corpus" 2>/dev/null || true
done

# A --texts-file naming a folder and a missing file: named, exit 3.
printf '%s\n%s\n%s\n' "$corpus/a.txt" "$corpus" "$corpus/gone.txt" >"$work/list.txt"
expect_status 3 "$tx7" wordlist --texts-file "$work/list.txt" --totals --top 0
grep -qF "tx7: not read: $corpus (not a regular file)" "$work/stderr" || fail "texts-file folder: $(cat "$work/stderr")"
grep -qF "tx7: not read: $corpus/gone.txt (does not exist)" "$work/stderr" || fail "texts-file missing"
grep -qx "texts: 1" "$work/stdout" || fail "texts-file: the readable text"
# Only unreadable texts: no list, and still named.
printf '%s\n' "$corpus/gone.txt" >"$work/gone_list.txt"
expect_status 1 "$tx7" wordlist --texts-file "$work/gone_list.txt"
grep -qF "not read: $corpus/gone.txt" "$work/stderr" || fail "no texts: the missing one named"

# ---- Binary files ------------------------------------------------------------
rm -rf "$corpus" && mkdir -p "$corpus"
printf 'red green blue\n' >"$corpus/a.txt"
"$tx7" wordlist "$corpus/a.txt" -o "$corpus/own.lst" --top 0 2>/dev/null || fail "own result"
printf '%%PDF-1.4\nred red red\n' >"$corpus/paper.pdf"
printf '\x7fELF red red\n' >"$corpus/program"
python3 - "$corpus" <<'PY'
import sys
# UTF-16 with and without a byte-order mark: read, never taken for binary.
open(f"{sys.argv[1]}/bom16.txt", "wb").write("\ufeffsky sky".encode("utf-16-le"))
open(f"{sys.argv[1]}/plain16.txt", "wb").write(("sky hat " * 20).encode("utf-16-le"))
# Binary data with NUL bytes here and there (not at UTF-16's regular places).
open(f"{sys.argv[1]}/nul.dat", "wb").write(bytes(range(256)) * 4 + b"red red")
PY
expect_status 0 "$tx7" wordlist "$corpus" --totals --top 0
for f in own.lst paper.pdf nul.dat program; do
  grep -qF "tx7: skipped: $corpus/$f (not text (binary))" "$work/stderr" || fail "binary $f: $(cat "$work/stderr")"
done
grep -q "bom16\|plain16" "$work/stderr" && fail "UTF-16 texts taken for binary: $(cat "$work/stderr")"
grep -qx "texts: 3" "$work/stdout" || fail "binary: the texts read: $(cat "$work/stdout")"
grep -qx "running words: 45" "$work/stdout" || fail "binary: words of the texts read"

# ---- Zip archives --------------------------------------------------------------
rm -rf "$corpus" && mkdir -p "$corpus"
python3 - "$corpus/texts.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("one.txt", "red green blue\n")
    z.writestr("../escape.txt", "red sky\n")   # never used as a path
    z.writestr("folder/", "")
    z.writestr("paper.pdf", "%PDF-1.4 red red\n")
PY
expect_status 0 "$tx7" wordlist "$corpus/texts.zip" --totals --top 0 --format tsv
grep -qx "texts: 2" "$work/stderr" || fail "zip: two texts: $(cat "$work/stderr")"
grep -qx "running words: 5" "$work/stderr" || fail "zip: words of its texts"
grep -qF "skipped: $corpus/texts.zip (not text (binary))" "$work/stderr" || fail "zip: the binary entry named"
[ -e "$work/escape.txt" ] && fail "zip: an entry's name was used as a path"
[ "$(ls "$corpus")" = texts.zip ] || fail "zip: files were made beside the archive: $(ls "$corpus")"

# ---- Stop and lemma lists that cannot be read -----------------------------------
printf 'the cat\n' >"$work/t.txt"
printf 'the\n' >"$work/stop.txt"
for list in "$work/missing.txt" "$work"; do
  printf '[WORDLIST]\nstop list file = %s\n' "$list" >"$work/lists.ini"
  expect_status 1 "$tx7" --settings "$work/lists.ini" wordlist "$work/t.txt"
  grep -qF "stop list \"$list\" cannot be read" "$work/stderr" || fail "stop list '$list': $(cat "$work/stderr")"
done
# A list named with a stray space on the command line is not that list.
expect_status 1 "$tx7" wordlist "$work/t.txt" --stop-list "$work/stop.txt "
grep -qF "no such file: $work/stop.txt " "$work/stderr" || fail "--stop-list with a space: $(cat "$work/stderr")"
printf '[WORDLIST]\nstop list file = %s\n' "$work/stop.txt" >"$work/lists.ini"
expect_status 0 "$tx7" --settings "$work/lists.ini" wordlist "$work/t.txt" --format tsv
grep -qP '^1\tCAT\t1\t' "$work/stdout" || fail "a readable stop list is used: $(cat "$work/stdout")"

# ---- Saves -----------------------------------------------------------------------
mkdir -p "$work/save"
printf 'red green blue\n' >"$work/save/in.txt"
cp "$work/save/in.txt" "$work/save/in.copy"
# -o naming a chosen text through a link, a hard link or "..", as a result
# file or as rows: refused, text kept. (Its own name, in.txt, is no output
# name at all.)
ln -s in.txt "$work/save/link_to_in.lst"
ln -s in.txt "$work/save/link_to_in.tsv"
ln "$work/save/in.txt" "$work/save/hard_in.json"
for out in "$work/save/link_to_in.lst" "$work/save/link_to_in.tsv" "$work/save/../save/hard_in.json"; do
  expect_status 1 "$tx7" wordlist "$work/save/in.txt" -o "$out" --top 0
  grep -qF "is one of the texts read" "$work/stderr" || fail "-o $out: $(cat "$work/stderr")"
  cmp -s "$work/save/in.txt" "$work/save/in.copy" || fail "-o $out overwrote the text"
done
rm "$work/save/hard_in.json"
expect_status 2 "$tx7" wordlist "$work/save/in.txt" -o "$work/save/in.txt" --top 0
cmp -s "$work/save/in.txt" "$work/save/in.copy" || fail "-o in.txt overwrote the text"
# A 0600 target stays 0600.
printf 'old\n' >"$work/save/private.lst" && chmod 600 "$work/save/private.lst"
expect_status 0 "$tx7" wordlist "$work/save/in.txt" -o "$work/save/private.lst" --top 0
[ "$(stat -c %a "$work/save/private.lst")" = 600 ] || fail "0600 target: $(stat -c %a "$work/save/private.lst")"
"$tx7" show "$work/save/private.lst" >/dev/null || fail "0600 target holds the list"
# A symbolic link: the link stays, its target gets the list.
printf 'old\n' >"$work/save/real.lst"
ln -s real.lst "$work/save/link.lst"
expect_status 0 "$tx7" wordlist "$work/save/in.txt" -o "$work/save/link.lst" --top 0
[ -L "$work/save/link.lst" ] || fail "the link was replaced"
"$tx7" show "$work/save/real.lst" >/dev/null || fail "the link's target holds the list"
# A file with another hard link: refused, both names keep the old bytes.
printf 'old\n' >"$work/save/hard.lst" && ln "$work/save/hard.lst" "$work/save/hard2.lst"
expect_status 1 "$tx7" wordlist "$work/save/in.txt" -o "$work/save/hard.lst" --top 0
grep -qF "hard links" "$work/stderr" || fail "hard link: $(cat "$work/stderr")"
[ "$(cat "$work/save/hard2.lst")" = old ] && [ "$(cat "$work/save/hard.lst")" = old ] || fail "hard link changed"
# Names of 243 to 255 bytes.
for n in 243 250 255; do
  long="$work/save/$(printf 'w%.0s' $(seq 1 $((n - 4)))).lst"
  expect_status 0 "$tx7" wordlist "$work/save/in.txt" -o "$long" --top 0
  [ -f "$long" ] || fail "name of $n bytes not saved"
done
[ -z "$(find "$work/save" -name '.tx7save*')" ] || fail "temporary files left behind"

finish "tx7 texts not read and saves"
