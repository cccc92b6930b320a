#!/usr/bin/env bash
# Fails when a C++ file does not follow .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | while read -r f; do [ -e "$f" ] && echo "$f"; done)
[ -z "$files" ] && exit 0
if ! echo "$files" | xargs clang-format --dry-run --Werror 2>/tmp/tovis-format.log; then
  echo "Formatting differs from .clang-format (run: clang-format -i <file>):"
  grep -E '^[^ ].*: (error|warning)' /tmp/tovis-format.log | cut -d: -f1 | sort -u
  exit 1
fi
echo "format check: ok"
