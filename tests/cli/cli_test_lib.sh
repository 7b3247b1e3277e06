# What the tx7 end-to-end scripts share; each sources it first with its own
# arguments:
#   source "$(dirname "${BASH_SOURCE[0]}")/cli_test_lib.sh" "$@"   # TX7 SAMPLE_FOLDER
# It sets
#   tx7      the tx7 program (absolute, so that a script may change folder)
#   sample   the sample corpus folder (absolute)
#   work     a new temporary folder, removed when the script exits
# and runs tx7 without user settings (every setting has its default unless
# an option says), with its own settings and temporary folders in $work.
# Checks report through fail and expect_status; the script ends with
#   finish "what was tested"
# which exits 1 when any check failed.
tx7=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
sample=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" TX7_SETTINGS_FOLDER="$work/settings" TMPDIR="$work"
unset TX7_SETTINGS_FILE TX7_NETWORK_COPY
failures=0

fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# expect_status CODE command...: the command exits with CODE (its output
# is left in $work/stdout and $work/stderr).
expect_status() {
  local want=$1; shift
  local got=0
  "$@" >"$work/stdout" 2>"$work/stderr" || got=$?
  [ "$got" = "$want" ] || fail "exit $got (wanted $want): $* -- $(cat "$work/stderr")"
}

# finish NAME: the verdict of the script.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$1: $failures check(s) failed" >&2
    exit 1
  fi
  echo "$1: all checks passed"
}
