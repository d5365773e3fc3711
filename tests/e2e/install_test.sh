#!/bin/bash
# Installs into a temporary prefix and runs the installed launcher with a
# replay: the game must keep its settings and high-score tables in the
# player's own folder ($XDG_DATA_HOME/glinter), not where it was started.
# usage: install_test.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d /tmp/glinter-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "install_test: FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "install"
for file in bin/glinter libexec/glinter/glinter share/glinter/GLINTER.DAT \
            share/applications/glinter.desktop share/man/man6/glinter.6.gz \
            share/icons/hicolor/64x64/apps/glinter.png \
            share/icons/hicolor/48x48/apps/glinter.png \
            share/icons/hicolor/256x256/apps/glinter.png \
            share/icons/hicolor/scalable/apps/glinter.svg \
            share/metainfo/io.github.glinter.glinter.metainfo.xml; do
  [ -e "$work/prefix/$file" ] || fail "missing $file"
done

cat > "$work/session.replay" <<'SCRIPT'
glinter-replay 1
start 2026-12-15T21:30:00
fm no
1000 move 320 100
1020 press left
1080 release left
12000 press left
12060 release left
13000 press left
13060 release left
# menu: High scores, both listings
14000 move 200 145
14020 press left
14080 release left
15000 press left
15060 release left
16000 press left
16060 release left
# menu: Quit
17000 move 500 100
17020 press left
17080 release left
20000 end
SCRIPT

# Every run from another folder, with relative file names, as a player
# types them; the player's own folders are kept in $work.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
export SDL_AUDIODRIVER=dummy
mkdir -p "$work/elsewhere" "$work/tmp"
mv "$work/session.replay" "$work/elsewhere/"
folder="$work/data/glinter"
cd "$work/elsewhere"

# A headless replay: its script and trace beside the player, the game's
# files in a folder of its own that goes when it ends.
"$work/prefix/bin/glinter" --headless --replay session.replay \
  --trace session.trace --snapshot 15500:listing.png >/dev/null ||
  fail "the launcher's headless run"
grep -q ' exit 0$' session.trace || fail "the game did not end at Quit"
grep -q ' write GLINTER.NHS 114$' session.trace || fail "no high-score table written"
[ -s listing.png ] || fail "no snapshot beside the player"
[ ! -e "$folder/GLINT2_1.CFG" ] && [ ! -e "$folder/GLINTER.NHS" ] ||
  fail "a replay wrote into the player's folder"
[ -z "$(ls -A "$work/tmp")" ] || fail "the replay's folder was left behind"

# A recording without a display (the game says VGA is required and ends):
# the script lands where the command was typed; the game runs in the
# player's folder.
( unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
  "$work/prefix/bin/glinter" --record r.rec >stdout.txt 2>stderr.txt ) ||
  fail "the launcher's recording run"
grep -q 'VGA is required' stdout.txt || fail "no VGA message: $(cat stdout.txt)"
grep -q '^glinter: no display' stderr.txt || fail "no display message: $(cat stderr.txt)"
[ "$(grep -c . stderr.txt)" = 1 ] || fail "more than our one line on stderr: $(cat stderr.txt)"
head -1 r.rec | grep -q '^glinter-replay 1$' || fail "no recording beside the player"
[ -L "$folder/GLINTER.DAT" ] || fail "the player's folder has no pictures"

# The window replay of that recording (it has no display either).
( unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
  "$work/prefix/bin/glinter" --replay r.rec >replay.txt 2>/dev/null ) ||
  fail "the launcher's window replay"
grep -q 'VGA is required' replay.txt || fail "the replay did not run"
[ "$(ls -A "$folder")" = GLINTER.DAT ] || fail "the player's folder changed: $(ls -A "$folder")"
[ -z "$(ls -A "$work/tmp")" ] || fail "the replay's folder was left behind"

# GLINTER_DIR runs a replay in a folder of the player's choosing.
mkdir -p "$work/chosen"
GLINTER_DIR="$work/chosen" "$work/prefix/bin/glinter" --headless \
  --replay session.replay >/dev/null || fail "the run in GLINTER_DIR"
[ "$(stat -c %s "$work/chosen/GLINTER.NHS")" = 114 ] || fail "GLINTER.NHS is not 114 bytes"
[ "$(od -An -tu1 "$work/chosen/GLINT2_1.CFG" | tr -s ' ')" = " 6 1 1" ] ||
  fail "settings are not 6 1 1"
echo "install_test: passed"
