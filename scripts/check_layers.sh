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

# Prints the layer's rank and name of a path relative to src/, or nothing
# when the path belongs to no layer.
layer_of() {
  case "$1" in
    machine/*) echo "1 machine" ;;
    platform/*) echo "2 platform" ;;
    gfx/*) echo "3 gfx" ;;
    sound/*) echo "4 sound" ;;
    scores/*) echo "5 scores" ;;
    game/*) echo "6 game" ;;
    screens/*) echo "7 screens" ;;
    program/* | host/* | main.cpp | web_main.cpp) echo "8 program" ;;
  esac
}

status=0
files=$(cd "$src" && find . -type f \( -name '*.cpp' -o -name '*.h' \) |
        sed 's|^\./||' | LC_ALL=C sort)
for file in $files; do
  layer=$(layer_of "$file")
  if [ -z "$layer" ]; then
    echo "$src/$file: in no layer (place its folder in scripts/check_layers.sh)"
    status=1
    continue
  fi
  rank=${layer% *}
  name=${layer#* }
  # Every quoted include as LINE:PATH.
  includes=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/;
                     t found
                     d
                     : found
                     =
                     p' "$src/$file" | paste -d: - -)
  for entry in $includes; do
    line=${entry%%:*}
    target=${entry#*:}
    [ -f "$src/$target" ] || continue
    target_layer=$(layer_of "$target")
    [ -n "$target_layer" ] || continue
    target_rank=${target_layer% *}
    if [ "$target_rank" -gt "$rank" ]; then
      echo "$src/$file:$line: $name includes $target, of the higher layer ${target_layer#* }"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "check_layers: every include runs downward"
exit $status
