#!/bin/sh
# The layer check on a small tree: an include running downward passes; one
# running upward fails, named by its file and line; a file outside every
# layer fails too.
#   check_layers_test.sh PATH/TO/check_layers.sh
set -eu
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$tree/src/gfx" "$tree/src/platform" "$tree/src/screens"
echo '#pragma once' > "$tree/src/platform/platform.h"
echo '#pragma once' > "$tree/src/screens/menu.h"
printf '#include <vector>\n#include "platform/platform.h"\n#include "generated.h"\n' \
  > "$tree/src/gfx/shine.cpp"
sh "$check" "$tree/src" > "$tree/out" || fail "a downward include was refused: $(cat "$tree/out")"

printf '// the shine\n#include "platform/platform.h"\n  #include "screens/menu.h"\n' \
  > "$tree/src/gfx/shine.cpp"
if sh "$check" "$tree/src" > "$tree/out"; then fail "an upward include passed"; fi
grep -q "src/gfx/shine.cpp:3: gfx includes screens/menu.h" "$tree/out" ||
  fail "the offence is not named by file and line: $(cat "$tree/out")"
[ "$(wc -l < "$tree/out")" -eq 1 ] || fail "more than the one offence: $(cat "$tree/out")"

rm "$tree/src/gfx/shine.cpp"
mkdir -p "$tree/src/extras"
echo '#pragma once' > "$tree/src/extras/loose.h"
if sh "$check" "$tree/src" > "$tree/out"; then fail "a file in no layer passed"; fi
grep -q "src/extras/loose.h: in no layer" "$tree/out" || fail "$(cat "$tree/out")"
echo "check_layers_test: passed"
