#!/bin/bash
# End-to-end test of the real window under Xvfb:
#  1. a replay drives the window to the main menu; the window's picture is
#     captured and compared with the headless snapshot of the same moment,
#     scaled to 4:3, within a tolerance that catches a wrong palette, a
#     wrong scale or a missing cursor;
#  2. real X events (xdotool) click through the menu into a game and press
#     Esc: the quit prompt must appear on screen.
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

# A display of our own: Xvfb picks a free number and writes it once it
# accepts connections (the read ends empty if it could not start).
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
  3>"$work/displayfd" >/dev/null 2>&1 &
xvfb_pid=$!
read -r number <"$work/displayfd"
[ -n "$number" ] || fail "Xvfb did not start"
export DISPLAY=":$number"
export SDL_AUDIODRIVER=dummy
# The window remembers its settings here, not in the user's own folder.
export XDG_CONFIG_HOME="$work/config"

cd "$work"
cp "$dat" GLINTER.DAT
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
  >/dev/null || fail "headless replay"

# 1. The same script in the window; capture it at the same moment. (The
# first click comes late enough for a slow window start.)
start=$(date +%s.%N)
"$glinter" --replay menu.replay >window.log 2>&1 &
game_pid=$!
window=$(xdotool search --sync --name '^Glinter$' | head -n 1)
[ -n "$window" ] || fail "no window"
sleep "$(echo "$start + 20 - $(date +%s.%N)" | bc)"
import -window "$window" captured.png || fail "capture"
wait "$game_pid"
game_pid=""

# The window shows 320x200 at 4:3; bring it back to 320x200.
convert captured.png -filter box -resize '320x200!' captured-320.png
convert expected.png -type TrueColor expected-rgb.png
# The driver's cursor stands at pixel (100, 70): mask it for the picture
# comparison, and look for it on its own.
box="rectangle 99,69 117,87"
convert captured-320.png -fill black -draw "$box" captured-masked.png
convert expected-rgb.png -fill black -draw "$box" expected-masked.png
outside=$(compare -metric AE -fuzz 12% captured-masked.png expected-masked.png null: 2>&1)
convert captured-320.png -crop 14x14+100+70 +repage captured-cursor.png
convert expected-rgb.png -crop 14x14+100+70 +repage expected-cursor.png
inside=$(compare -metric AE -fuzz 12% captured-cursor.png expected-cursor.png null: 2>&1)
echo "window_e2e: picture differs in $outside pixels outside the cursor, cursor covers $inside"
[ "${outside%%.*}" -le 640 ] || fail "window picture differs from the headless snapshot ($outside pixels)"
[ "${inside%%.*}" -ge 12 ] || fail "no cursor drawn at the mouse position"

# 2. Real X events: from the menu into a game, then Esc.
"$glinter" --no-fm >play.log 2>&1 &
game_pid=$!
window=$(xdotool search --sync --name '^Glinter$' | head -n 1)
geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
# Window position of a picture pixel (the picture fills the 4:3 window).
at() { echo "$(( $1 * WIDTH / 320 + 1 )) $(( $2 * HEIGHT / 200 + 1 ))"; }
click() {
  xdotool mousemove --window "$window" $(at "$1" "$2")
  sleep 0.2
  xdotool mousedown --window "$window" 1
  sleep 0.15
  xdotool mouseup --window "$window" 1
  sleep 0.3
}
sleep 1.5
click 160 100                   # start-up: click to begin
sleep 11                        # splash, shine, fade, title tune
click 160 100                   # title
sleep 0.5
click 160 100                   # author
sleep 0.8
import -window "$window" menu.png
click 140 72                    # PLAY
sleep 0.8
import -window "$window" options.png
click 159 147                   # START
sleep 0.8
click 160 100                   # the player's prompt
sleep 3                         # PAUSE, WAIT and the first colour
import -window "$window" ready.png
xdotool key --window "$window" Escape
sleep 0.8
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
xdotool key --window "$window" y
sleep 0.5
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=""
echo "window_e2e: passed"
