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
            share/applications/glinter.desktop share/man/man6/glinter.6 \
            share/icons/hicolor/64x64/apps/glinter.png; do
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

mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
XDG_DATA_HOME="$work/data" "$work/prefix/bin/glinter" --headless \
  --replay "$work/session.replay" --trace "$work/session.trace" >/dev/null ||
  fail "the launcher's run"
grep -q ' exit 0$' "$work/session.trace" || fail "the game did not end at Quit"
folder="$work/data/glinter"
for file in GLINT2_1.CFG GLINTER.NHS GLINTER.PHS; do
  [ -f "$folder/$file" ] || fail "$file not in the player's folder"
done
[ "$(stat -c %s "$folder/GLINTER.NHS")" = 114 ] || fail "GLINTER.NHS is not 114 bytes"
[ "$(od -An -tu1 "$folder/GLINT2_1.CFG" | tr -s ' ')" = " 6 1 1" ] ||
  fail "settings are not 6 1 1"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files were left in the starting folder"
echo "install_test: passed"
