#!/bin/sh
# Checks that every C++ source of the project is formatted as .clang-format
# says; prints each file that is not, with clang-format's first complaint,
# and fails. `sh scripts/check_format.sh --fix` formats them in place.
#
#   sh scripts/check_format.sh [--fix] [ROOT]     ROOT defaults to .
set -eu
fix=no
if [ "${1:-}" = --fix ]; then fix=yes; shift; fi
root="${1:-.}"
cd "$root"
format=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$format" ] || { echo "check_format: clang-format is not installed" >&2; exit 2; }

files=$(for top in src tests bench fuzz art tools web; do
          [ -d "$top" ] && find "$top" -path web/node_modules -prune -o \
            -type f \( -name '*.cpp' -o -name '*.h' \) -print
        done | LC_ALL=C sort)
if [ "$fix" = yes ]; then
  printf '%s\n' "$files" | xargs "$format" -i --style=file
  exit 0
fi
# One run over every file; each complaint names its file first.
bad=$(printf '%s\n' "$files" |
      xargs "$format" --style=file --dry-run -Werror 2>&1 |
      sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | LC_ALL=C sort -u)
if [ -n "$bad" ]; then
  printf '%s: not formatted (sh scripts/check_format.sh --fix)\n' $bad
  exit 1
fi
echo "check_format: every source is formatted"
