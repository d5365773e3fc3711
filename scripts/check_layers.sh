#!/bin/sh
# Checks that every include in the sources runs downward through the layers
# (lowest first):
#
#   machine  platform  gfx  sound  scores  game  screens  program
#
# A file may include its own layer and any layer below it. Each file's
# layer is its folder under src/ (src/machine/... is the machine, with its
# backends; src/host, src/program and the entry points src/main.cpp and
# src/web_main.cpp are the program). An include that names no file under
# src/ (a generated header, a library's) is not judged. Every offence is
# printed as FILE:LINE with both layers; the status is 1 when there is one.
#
#   sh scripts/check_layers.sh [SRC_DIR]      SRC_DIR defaults to ./src
set -eu
src="${1:-src}"
[ -d "$src" ] || { echo "check_layers: no folder $src" >&2; exit 2; }
cd "$src"

# Every source file, relative to src/, one a line (the names hold no
# blanks); awk reads the list first (to know which includes name a file of
# ours), then every file in turn.
files=$(find . -type f \( -name '*.cpp' -o -name '*.h' \) | sed 's|^\./||' |
        LC_ALL=C sort)
[ -n "$files" ] || { echo "check_layers: no sources in $src" >&2; exit 2; }
list=$(mktemp)
trap 'rm -f "$list"' EXIT
printf '%s\n' "$files" > "$list"

awk -v src="$src" '
  # The rank of a path relative to src/, 0 when it is in no layer.
  function rank(path) {
    if (path ~ /^machine\//) return 1
    if (path ~ /^platform\//) return 2
    if (path ~ /^gfx\//) return 3
    if (path ~ /^sound\//) return 4
    if (path ~ /^scores\//) return 5
    if (path ~ /^game\//) return 6
    if (path ~ /^screens\//) return 7
    if (path ~ /^(program|host)\// || path == "main.cpp" ||
        path == "web_main.cpp") return 8
    return 0
  }
  BEGIN {
    split("machine platform gfx sound scores game screens program", name, " ")
    status = 0
  }
  FILENAME == ARGV[1] { ours[$0] = 1; next }
  FILENAME != current {
    current = FILENAME
    mine = rank(FILENAME)
    if (mine == 0) {
      print src "/" FILENAME ": in no layer (place its folder in scripts/check_layers.sh)"
      status = 1
    }
  }
  mine > 0 && /^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*$/, "", target)
    if (!(target in ours)) next
    theirs = rank(target)
    if (theirs > mine) {
      print src "/" FILENAME ":" FNR ": " name[mine] " includes " target \
            ", of the higher layer " name[theirs]
      status = 1
    }
  }
  END {
    if (status == 0) print "check_layers: every include runs downward"
    exit status
  }
' "$list" $files
