#!/usr/bin/env bash
# tx7's own commands and options: --version, help for one command, an
# unknown command, and the progress line (on a terminal only, off with
# --quiet).
# Usage: tx7_commands_test.sh TX7 SAMPLE_FOLDER
set -u
source "$(dirname "${BASH_SOURCE[0]}")/cli_test_lib.sh" "$@"

# command | status | text stdout must hold | text stdout must not hold
while IFS='|' read -r args status holds lacks; do
  # shellcheck disable=SC2086
  expect_status "$status" "$tx7" $args
  [ -z "$holds" ] || grep -qF -- "$holds" "$work/stdout" ||
    fail "tx7 $args: stdout lacks '$holds'"
  [ -z "$lacks" ] || ! grep -qF -- "$lacks" "$work/stdout" ||
    fail "tx7 $args: stdout holds '$lacks'"
done <<'CASES'
--version|0|tx7 |
help wordlist|0|--min-freq N|keywords [options]
wordlist --help|0|--stop-list FILE|STUDY.lst
keywords --help|0|--max-p P|--stop-list
show -h|0|show FILE|--max-p
help|0|commands:|
CASES

grep -qE '^tx7 [0-9]+\.[0-9]+\.[0-9]+$' <("$tx7" --version) || fail "--version: not 'tx7 X.Y.Z'"

# An unknown command: one line naming the commands, not the whole manual.
for args in "frobnicate" "help frobnicate"; do
  # shellcheck disable=SC2086
  expect_status 2 "$tx7" $args
  [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "tx7 $args: more than one line on stderr"
  grep -q "unknown command 'frobnicate'; the commands are wordlist, keywords, concord, show" \
    "$work/stderr" || fail "tx7 $args: $(cat "$work/stderr")"
done

# settings --check: FILE:LINE: message for each problem, exit 1; a clean
# file says so, exit 0.
printf '[WORDLIST]\nmin. word frequency = 2\nno such key = 1\n' >"$work/bad.ini"
expect_status 1 "$tx7" settings --check "$work/bad.ini"
grep -qx "$work/bad.ini:3: unknown key \"no such key\" in \[WORDLIST\]: it is not read" \
  "$work/stdout" || fail "settings --check: $(cat "$work/stdout")"
printf '[WORDLIST]\nmin. word frequency = 2\n' >"$work/good.ini"
expect_status 0 "$tx7" settings --check "$work/good.ini"
grep -q "no problems found" "$work/stdout" || fail "settings --check of a clean file"
expect_status 1 "$tx7" settings --check "$work/no_such.ini"

# The progress line is drawn on a terminal (script gives the command one)
# and wiped at the end; --quiet and a stderr that is a file show none.
run_on_terminal() {
  script -qec "$(printf '%q ' "$@")" /dev/null >"$work/terminal" 2>&1 </dev/null
}
run_on_terminal "$tx7" wordlist "$sample" --top 0
grep -qE 'tx7: [0-9]+/3 texts  [0-9.]+/[0-9.]+ MB' "$work/terminal" ||
  fail "no progress line on a terminal: $(cat -v "$work/terminal")"
run_on_terminal "$tx7" --quiet wordlist "$sample" --top 0
grep -q ' MB' "$work/terminal" && fail "--quiet still shows progress: $(cat -v "$work/terminal")"
expect_status 0 "$tx7" wordlist "$sample" --top 0
grep -q ' MB' "$work/stderr" && fail "progress shown on a stderr that is a file"

finish "tx7 commands, help and progress"
