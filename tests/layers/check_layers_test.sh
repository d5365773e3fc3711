#!/bin/sh
# The layer check on a small tree: includes that run along the layers
# pass; each kind of offence fails, named by its file and line: a game
# layer including a higher one, the core or a shared part including a
# backend, the shared clock including a backend or another shared part, a
# backend including another, the game reaching past the core,
# src/ including the tests, the art including a backend; a file outside
# every part fails too.
#   check_layers_test.sh PATH/TO/check_layers.sh
set -eu
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

header() { mkdir -p "$tree/$(dirname "$1")"; echo '#pragma once' > "$tree/$1"; }
for h in src/platform/platform.h src/screens/menu.h src/gfx/shine.h \
         src/machine/host_files/atomic_write.h src/machine/core/machine.h \
         src/machine/present/screen_composer.h src/machine/replay/replay_script.h \
         src/machine/pacing/machine_timeline.h \
         src/machine/headless/headless_backend.h src/machine/window/window_backend.h \
         src/machine/web/web_backend.h tests/support/test_machine.h \
         art/pictures.h; do
  header "$h"
done

# The tree as it should be: every include runs along the layers.
write() { mkdir -p "$tree/$(dirname "$1")"; printf "$2" > "$tree/$1"; }
write src/gfx/shine.cpp '#include <vector>\n#include "platform/platform.h"\n#include "machine/core/machine.h"\n#include "generated.h"\n'
write src/machine/core/machine.cpp '#include "machine/core/machine.h"\n#include "machine/host_files/atomic_write.h"\n'
write src/machine/window/window_backend.cpp '#include "machine/present/screen_composer.h"\n#include "machine/replay/replay_script.h"\n#include "machine/core/machine.h"\n'
write src/machine/web/web_backend.cpp '#include "machine/present/screen_composer.h"\n#include "machine/pacing/machine_timeline.h"\n'
write src/machine/pacing/machine_timeline.cpp '#include "machine/pacing/machine_timeline.h"\n#include "machine/core/machine.h"\n'
write src/main.cpp '#include "machine/window/window_backend.h"\n#include "machine/headless/headless_backend.h"\n#include "screens/menu.h"\n'
write tests/window/window_test.cpp '#include "support/test_machine.h"\n#include "machine/window/window_backend.h"\n#include "pictures.h"\n'
write art/paint.cpp '#include "pictures.h"\n#include "gfx/shine.h"\n#include "machine/present/screen_composer.h"\n'
sh "$check" "$tree" > "$tree/out" || fail "the tree as it should be was refused: $(cat "$tree/out")"

# Each offence, planted alone: FILE, its text, and what the check says.
offence() {
  file="$1" text="$2" says="$3"
  cp "$tree/$file" "$tree/saved" 2>/dev/null || : > "$tree/saved"
  write "$file" "$text"
  if sh "$check" "$tree" > "$tree/out"; then fail "passed: $says"; fi
  grep -qF "$says" "$tree/out" || fail "not named as \"$says\": $(cat "$tree/out")"
  [ "$(wc -l < "$tree/out")" -eq 1 ] || fail "more than the one offence: $(cat "$tree/out")"
  mv "$tree/saved" "$tree/$file"
}
offence src/gfx/shine.cpp '// the shine\n#include "platform/platform.h"\n  #include "screens/menu.h"\n' \
  "src/gfx/shine.cpp:3: gfx includes src/screens/menu.h, of the part screens"
offence src/machine/core/machine.cpp '#include "machine/window/window_backend.h"\n' \
  "src/machine/core/machine.cpp:1: core includes src/machine/window/window_backend.h, of the part window"
offence src/machine/core/machine.cpp '#include "machine/present/screen_composer.h"\n' \
  "core includes src/machine/present/screen_composer.h, of the part present"
offence src/machine/window/window_backend.cpp '#include "machine/core/machine.h"\n#include "machine/web/web_backend.h"\n' \
  "src/machine/window/window_backend.cpp:2: window includes src/machine/web/web_backend.h, of the part web"
offence src/machine/web/web_backend.cpp '#include "machine/headless/headless_backend.h"\n' \
  "web includes src/machine/headless/headless_backend.h, of the part headless"
offence src/machine/present/screen_composer.h '#include "machine/replay/replay_script.h"\n' \
  "present includes src/machine/replay/replay_script.h, of the part replay"
offence src/machine/pacing/machine_timeline.cpp '#include "machine/pacing/machine_timeline.h"\n#include "machine/window/window_backend.h"\n' \
  "src/machine/pacing/machine_timeline.cpp:2: pacing includes src/machine/window/window_backend.h, of the part window"
offence src/machine/pacing/machine_timeline.h '#include "machine/replay/replay_script.h"\n' \
  "pacing includes src/machine/replay/replay_script.h, of the part replay"
offence src/gfx/shine.cpp '#include "machine/window/window_backend.h"\n' \
  "gfx includes src/machine/window/window_backend.h, of the part window"
offence src/machine/core/machine.cpp '#include "support/test_machine.h"\n' \
  "core includes tests/support/test_machine.h, of the part tests"
offence art/paint.cpp '#include "machine/web/web_backend.h"\n' \
  "art includes src/machine/web/web_backend.h, of the part web"

header src/extras/loose.h
if sh "$check" "$tree" > "$tree/out"; then fail "a file in no part passed"; fi
grep -q "src/extras/loose.h: in no part" "$tree/out" || fail "$(cat "$tree/out")"
echo "check_layers_test: passed"
