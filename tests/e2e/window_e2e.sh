#!/bin/bash
# End-to-end test of the real window under Xvfb:
#  1. a replay drives the window to the main menu; the window's picture is
#     captured and compared with the headless snapshot of the same moment,
#     scaled to 4:3, within a tolerance that catches a wrong palette, a
#     wrong scale or a missing cursor;
#  2. real X events (xdotool) click through the menu into a game and press
#     Esc: the quit prompt must appear on screen.
# Both follow the window's own trace (written line by line) instead of
# sleeping: each step waits until the trace shows it taken in and the
# program waiting for the player again, and each picture is captured until
# it shows what it must (the window presents just after the trace says).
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

# The trace of the run going on, written line by line; the program waits
# for input when its last line is "wait".
trace="$work/run.trace"
bytes() { [ -f "$trace" ] && wc -c <"$trace" || echo 0; }
waiting() { tail -n 1 "$trace" 2>/dev/null | grep -q ' wait$'; }
# Lines holding $2 in the trace after its first $1 bytes.
count_after() { tail -c +"$(( $1 + 1 ))" "$trace" 2>/dev/null | grep -c -- "$2"; }
# Waits until the trace holds, after its first $1 bytes, $3 lines holding
# $2, and ends in a wait: the program took in what came and waits for the
# player again. The limit only bounds a failing run.
took_in() {
  local i
  for i in $(seq 900); do
    [ "$(count_after "$1" "$2")" -ge "$3" ] && waiting && return 0
    sleep 0.1
  done
  fail "no wait after $3 lines holding '$2': $(tail -n 3 "$trace")"
}
# Waits until the trace holds a line matching $1.
traced() {
  local i
  for i in $(seq 900); do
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
# A click at picture pixel ($1, $2), then a wait until the trace shows it
# taken in: $4 (default 1) lines holding $3, and a wait for the player.
click() {
  local mark
  mark=$(bytes)
  xdotool mousemove --window "$window" $(at "$1" "$2")
  xdotool mousedown --window "$window" 1
  xdotool mouseup --window "$window" 1
  took_in "$mark" "$3" "${4:-1}"
}
# How many pixels of the capture $1 (any size, 4:3) differ from the
# 320x200 picture $2.
changed() {
  local a
  a=$(convert "$1" -filter box -resize '320x200!' png:- | compare -metric AE -fuzz 12% - "$2" null: 2>&1)
  echo "${a%%.*}"
}
# The program presents its picture when it starts to wait, just after the
# trace says so: captures the window into $1 (and $1 at 320x200 into
# $1-320.png) until `$2 ...` holds of it; fails with $3 when it never does.
capture_until() {
  local out=$1 check=$2 what=$3 i
  shift 3
  for i in $(seq 300); do
    if import -window "$window" "$out" 2>/dev/null; then
      convert "$out" -filter box -resize '320x200!' "${out%.png}-320.png"
      "$check" "$out" "$@" && return 0
    fi
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.2
  done
  fail "$what"
}
# The menu, as the headless snapshot shows it, but for the two places of
# the arrow (the snapshot's, and this run's at the last click).
is_menu() {
  local d
  d=$(convert "${1%.png}-320.png" -fill black -draw "$box" \
        -draw "rectangle 159,99 177,117" png:- |
      compare -metric AE -fuzz 12% - menu-reference.png null: 2>&1)
  [ "${d%%.*}" -le 640 ]
}
differs_from() { [ "$(changed "$1" "$2")" -ge 2000 ]; }
shows_prompt() {
  local d
  d=$(convert "${1%.png}-320.png" -crop 188x35+66+52 +repage png:- |
      compare -metric AE -fuzz 12% - ready-strip.png null: 2>&1)
  prompt=${d%%.*}
  [ "$prompt" -ge 1500 ]
}
convert expected-masked.png -fill black -draw "rectangle 159,99 177,117" \
  menu-reference.png

traced 'Click mouse button to begin'
took_in 0 'Click mouse button to begin' 1
click 160 100 ' mode 13$'       # start-up: click to begin, the intro to the title
click 160 100 ' wait$' 2        # title: the author's screen
click 160 100 ' cursor on$'     # author: the menu
capture_until menu.png is_menu "the window never showed the menu"
click 140 72 ' cursor on$'      # PLAY: the options
capture_until options.png differs_from "the click on PLAY did not open the options" menu-320.png
click 159 147 ' cursor off$'    # START: the game
capture_until start.png differs_from "START did not open the game" options-320.png
click 160 100 ' tone off$'      # the player's prompt; WAIT, a colour, READY
import -window "$window" ready.png
convert ready.png -filter box -resize '320x200!' -crop 188x35+66+52 +repage ready-strip.png
mark=$(bytes)
xdotool key --window "$window" Escape
took_in "$mark" ' frame ' 1
# The quit prompt covers the middle of the pads: rows 52-86.
prompt=none
capture_until quit.png shows_prompt "Esc did not show the quit prompt"
echo "window_e2e: Esc changed $prompt pixels of the prompt strip"
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=""
echo "window_e2e: passed"
