#!/bin/bash
# End-to-end test of the real window under Xvfb:
#  1. a replay drives the window to the main menu; the window's picture is
#     captured and compared with the headless snapshot of the same moment,
#     scaled to 4:3, within a tolerance that catches a wrong palette, a
#     wrong scale or a missing cursor;
#  2. real X events (xdotool) click through the menu into a game and press
#     Esc: the quit prompt must appear on screen.
# Both follow the window's own trace (written line by line) instead of
# sleeping: each step waits until the program waits for input again.
# usage: window_e2e.sh GLINTER_BINARY GLINTER_DAT
set -u
glinter=$1
dat=$2
for tool in Xvfb xdotool import compare convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "window_e2e: $tool is missing (scripts/setup.sh installs it)"
    exit 1
  fi
done

work=$(mktemp -d /tmp/glinter-e2e-XXXXXX)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "window_e2e: FAIL: $*"
  mkdir -p /tmp/glinter-e2e-failed && cp "$work"/*.png /tmp/glinter-e2e-failed/ 2>/dev/null
  exit 1
}

# A display of our own.
. "$(dirname "$0")/../../scripts/private_xvfb.sh"
start_private_xvfb "$work" 1024x768 || fail "Xvfb did not start"
export SDL_AUDIODRIVER=dummy
# The window remembers its settings here, not in the user's own folder.
export XDG_CONFIG_HOME="$work/config"

cd "$work"
cp "$dat" GLINTER.DAT

# The trace of the run going on; the program waits for input when its last
# line is "wait".
trace="$work/run.trace"
lines() { [ -f "$trace" ] && wc -l <"$trace" || echo 0; }
waiting() { tail -n 1 "$trace" 2>/dev/null | grep -q ' wait$'; }
# Waits (up to 60 s) until the trace has more than $1 lines, ends in a
# wait, and stays so for half a second: the program took what came (a
# press and its release) and waits for the player again.
settled_after() {
  local i
  for i in $(seq 600); do
    if [ "$(lines)" -gt "$1" ] && waiting; then
      local n
      n=$(lines)
      sleep 0.5
      [ "$(lines)" -eq "$n" ] && waiting && return 0
    fi
    sleep 0.1
  done
  fail "the program did not wait again after line $1: $(tail -n 3 "$trace")"
}
# Waits (up to 60 s) until the trace holds a line matching $1.
traced() {
  local i
  for i in $(seq 600); do
    grep -q -- "$1" "$trace" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no trace line matching '$1'"
}
cat > menu.replay <<'SCRIPT'
glinter-replay 1
start 2026-12-15T21:30:00
fm no
500 move 320 100
2500 press left
2600 release left
14000 press left
14100 release left
16000 press left
16100 release left
17000 move 200 70
24000 end
SCRIPT

# The headless picture of the moment: the menu, the cursor over PLAY.
"$glinter" --headless --replay menu.replay --snapshot 20000:expected.png \
  --trace headless.trace >/dev/null || fail "headless replay"
rm -f GLINT2_1.CFG               # the window's run starts as fresh

# 1. The same script in the window, on the same clock: once the menu is
# up (its cursor shown), the picture the window shows from the script's
# last move on is the snapshot's. Capture until it is, or the run ends.
"$glinter" --replay menu.replay --trace "$trace" >window.log 2>&1 &
game_pid=$!
window=$(xdotool search --sync --name '^Glinter$' | head -n 1)
[ -n "$window" ] || fail "no window"
traced ' cursor on$'

convert expected.png -type TrueColor expected-rgb.png
# The driver's cursor stands at pixel (100, 70): mask it for the picture
# comparison, and look for it on its own.
box="rectangle 99,69 117,87"
convert expected-rgb.png -fill black -draw "$box" expected-masked.png
convert expected-rgb.png -crop 14x14+100+70 +repage expected-cursor.png
matches() {
  import -window "$window" captured.png 2>/dev/null || return 1
  # The window shows 320x200 at 4:3; bring it back to 320x200.
  convert captured.png -filter box -resize '320x200!' captured-320.png
  convert captured-320.png -fill black -draw "$box" captured-masked.png
  outside=$(compare -metric AE -fuzz 12% captured-masked.png expected-masked.png null: 2>&1)
  convert captured-320.png -crop 14x14+100+70 +repage captured-cursor.png
  inside=$(compare -metric AE -fuzz 12% captured-cursor.png expected-cursor.png null: 2>&1)
  [ "${outside%%.*}" -le 640 ] && [ "${inside%%.*}" -ge 12 ]
}
outside=none
inside=none
matched=no
while kill -0 "$game_pid" 2>/dev/null; do
  if matches; then matched=yes; break; fi
  sleep 0.2
done
echo "window_e2e: picture differs in $outside pixels outside the cursor, cursor covers $inside"
[ "$matched" = yes ] || fail "the window never showed the headless snapshot (last: $outside pixels differ, cursor $inside)"
wait "$game_pid"
game_pid=""
cmp -s "$trace" headless.trace ||
  fail "the window's trace differs from the headless trace"
rm -f "$trace"

# 2. Real X events: from the menu into a game, then Esc.
"$glinter" --no-fm --trace "$trace" >play.log 2>&1 &
game_pid=$!
window=$(xdotool search --sync --name '^Glinter$' | head -n 1)
geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
# Window position of a picture pixel (the picture fills the 4:3 window).
at() { echo "$(( $1 * WIDTH / 320 + 1 )) $(( $2 * HEIGHT / 200 + 1 ))"; }
# A click once the program waits, then a wait until it waits again.
click() {
  local n
  n=$(lines)
  xdotool mousemove --window "$window" $(at "$1" "$2")
  xdotool mousedown --window "$window" 1
  xdotool mouseup --window "$window" 1
  settled_after "$n"
}
traced 'Click mouse button to begin'
settled_after 0
click 160 100                   # start-up: click to begin, then the intro
click 160 100                   # title
click 160 100                   # author
import -window "$window" menu.png
click 140 72                    # PLAY
import -window "$window" options.png
click 159 147                   # START
click 160 100                   # the player's prompt; PAUSE, WAIT, a colour
import -window "$window" ready.png
n=$(lines)
xdotool key --window "$window" Escape
settled_after "$n"
import -window "$window" quit.png

changed() {
  local a b
  a=$(convert "$1" -filter box -resize '320x200!' png:- | compare -metric AE -fuzz 12% - "$2" null: 2>&1)
  echo "${a%%.*}"
}
convert options.png -filter box -resize '320x200!' options-320.png
convert ready.png -filter box -resize '320x200!' ready-320.png
[ "$(changed menu.png options-320.png)" -ge 2000 ] || fail "the click on PLAY did not open the options"
[ "$(changed options.png ready-320.png)" -ge 2000 ] || fail "START did not open the game"
# The quit prompt covers the middle of the pads: rows 52-86.
convert quit.png -filter box -resize '320x200!' -crop 188x35+66+52 +repage quit-strip.png
convert ready-320.png -crop 188x35+66+52 +repage ready-strip.png
prompt=$(compare -metric AE -fuzz 12% quit-strip.png ready-strip.png null: 2>&1)
echo "window_e2e: Esc changed $prompt pixels of the prompt strip"
[ "${prompt%%.*}" -ge 1500 ] || fail "Esc did not show the quit prompt"
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=""
echo "window_e2e: passed"
