#!/usr/bin/env bash
# Formats the tracked C++ sources with the repository's .clang-format (clang-format 14).
#   scripts/format.sh            format every tracked .h/.cpp in place
#   scripts/format.sh --check    change nothing; list the files that are not formatted, exit 1 if any
#   scripts/format.sh FILE...    format only these files
set -euo pipefail
cd "$(dirname "$0")/.."

CLANG_FORMAT=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}
if [ -z "$CLANG_FORMAT" ]; then
  echo "format: clang-format 14 is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

if [ "${1:-}" = "--check" ]; then
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
  # One clang-format process per batch of files; --dry-run reports each file that would change.
  if ! out=$(printf '%s\0' "${files[@]}" | xargs -0 -n 100 "$CLANG_FORMAT" --dry-run --Werror 2>&1); then
    printf '%s\n' "$out" | grep -o '^[^:]*\.\(h\|cpp\):' | sort -u | sed 's/:$//; s/^/not formatted: /'
    echo "format: run scripts/format.sh to format the files above" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files formatted"
  exit 0
fi

if [ $# -gt 0 ]; then
  "$CLANG_FORMAT" -i "$@"
else
  git ls-files -z '*.h' '*.cpp' | xargs -0 -n 100 "$CLANG_FORMAT" -i
fi
