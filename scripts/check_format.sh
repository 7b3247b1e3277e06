#!/usr/bin/env bash
# Fails when a tracked C or C++ file differs from what clang-format makes of
# it, naming the files; `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format: clang-format is not installed" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.c' '*.h' '*.cpp')
report=$(clang-format --dry-run "${files[@]}" 2>&1 | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error)' || true)
if [ -n "$report" ]; then
  echo "check_format: these files are not formatted as .clang-format asks:" >&2
  printf '%s\n' "$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
  exit 1
fi
echo "check_format: all ${#files[@]} C and C++ files are formatted"
