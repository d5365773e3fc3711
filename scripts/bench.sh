#!/bin/sh
# Builds a Release build and measures every figure of bench/README.md in
# one run, each over several runs (GLINTER_BENCH_RUNS, 3 unless set), then
# prints one table: min / median / max of each figure, its bar, and for
# the figures that follow the machine's speed the median divided by the
# in-run reference work (bench_reference_work). The window figures run the
# real program on a private Xvfb server (software GL, SDL's dummy audio
# driver); a window replay that does not end as its headless run does is
# reported as invalid, not measured. About twelve minutes on two cores.
#
#   sh scripts/bench.sh           the benchmarks
#   sh scripts/bench.sh --fuzz    the fuzzing figures instead: every fuzz
#                                 target for ten million inputs, one at a
#                                 time (about an hour on two cores)
#   sh scripts/bench.sh --web     the browser build's figures instead: its
#                                 first picture and its sound delay in
#                                 headless Chromium, over five cold runs
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" = --fuzz ]; then
  exec nice -n 19 sh scripts/fuzz.sh -runs=10000000
fi
if [ "${1:-}" = --web ]; then
  sh scripts/web.sh --build
  exec node web/measure.mjs build-web/site 5
fi
sh scripts/setup.sh >/dev/null
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
bench=$(pwd)/bench
cd build-bench
build=$(pwd)
runs=${GLINTER_BENCH_RUNS:-3}
work=$(mktemp -d /tmp/glinter-bench-XXXXXX)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date -u '+%Y-%m-%d %H:%M UTC')
echo "bench: $runs runs of each figure; load average before: $load_before"

# A display of our own at 1280x1024, where the window opens at its default
# 960x720.
. "$bench/../scripts/private_xvfb.sh"
start_private_xvfb "$work" 1280x1024 || { echo "bench: Xvfb did not start"; exit 1; }
export SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME="$work/config"

# --- helpers ---------------------------------------------------------------
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# Sleeps until $2 seconds after the moment $1 (in ms).
sleep_until() {
  wait_ms=$(( $1 + $2 * 1000 - $(now_ms) ))
  [ "$wait_ms" -gt 0 ] && sleep "$(echo "scale=3; $wait_ms / 1000" | bc)"
  return 0
}
# CPU of the whole process (every thread, user and system) in clock ticks.
# (0 once the process has gone: such a run is not counted.)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)
# Percent of one core from two cpu_ticks and the span in ms between them.
percent() { echo "scale=3; 100 * ($2 - $1) / $hz * 1000 / $3" | bc; }
# A fresh folder for one run of the program, with its data file.
fresh_folder() {
  rm -rf "$work/run" && mkdir -p "$work/run" && cp GLINTER.DAT "$work/run/"
}
# The shown window of the program, and a capture of it into file $1.
game_window() { xdotool search --onlyvisible --name '^Glinter$' 2>/dev/null | head -n 1; }
capture() { rm -f "$1"; import -window "$(game_window)" "$1" 2>/dev/null || true; }
# Pixels of the window's picture, brought back to 320x200, that differ from
# the headless snapshot $2 (the window picture file is $1).
picture_difference() {
  convert "$1" -filter box -resize '320x200!' "$work/captured-320.png" \
    2>/dev/null || { echo 99999; return; }
  convert "$2" -type TrueColor "$work/expected-rgb.png"
  d=$(compare -metric AE -fuzz 12% "$work/captured-320.png" \
      "$work/expected-rgb.png" null: 2>&1 || true)
  echo "${d%%.*}"
}
# min / median / max of the numbers in file $1 (one a line), $2 decimals.
stats() {
  [ -s "$1" ] || { echo "not measured"; return; }
  sort -g "$1" | awk -v d="${2:-2}" '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    f = "%." d "f / %." d "f / %." d "f"; printf f, v[1], m, v[NR] }'
}
median() {
  [ -s "$1" ] || { echo ""; return; }
  sort -g "$1" | awk '{ v[NR] = $1 } END {
    print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# The median of file $1 in ms divided by the reference work's median.
per_reference() {
  m=$(median "$1")
  [ -n "$m" ] && [ -n "$reference" ] || { echo "-"; return; }
  echo "scale=3; $m / $reference" | bc | sed 's/^\./0./'
}
valid_note() {  # "N of M runs" and why the others were not counted
  n=$(grep -c . "$1" 2>/dev/null || true)
  echo "${n:-0} of $runs${2:+ ($2)}"
}

# --- the reference work, at the start and at the end ------------------------
./bench_reference_work | tee "$work/reference.log"

# --- 1. idle on the menu, FM card on, after speaker and FM sounds -----------
# Span A: 22 to 42 s after launch (the menu came at about 19.6 s of the
# script; the last FM note at 11.4 s, the menu click's tone at 16.6 s).
# Span B: a minute later, 82 to 102 s. The script ends at 104 s.
fresh_folder
(cd "$work/run" && "$build/glinter" --headless --replay "$bench/idle_menu.replay" \
  --snapshot 43000:"$work/idle-a.png" --snapshot 102000:"$work/idle-b.png" >/dev/null)
: >"$work/idle_a" ; : >"$work/idle_b"; idle_invalid=""
for run in $(seq "$runs"); do
  fresh_folder
  start=$(now_ms)
  (cd "$work/run" && exec "$build/glinter" --replay "$bench/idle_menu.replay") \
    >"$work/idle.log" 2>&1 &
  game_pid=$!
  sleep_until "$start" 22; a0=$(cpu_ticks "$game_pid"); ta0=$(now_ms)
  sleep_until "$start" 42; a1=$(cpu_ticks "$game_pid"); ta1=$(now_ms)
  sleep 1; capture "$work/idle-a-window.png"
  sleep_until "$start" 82; b0=$(cpu_ticks "$game_pid"); tb0=$(now_ms)
  sleep_until "$start" 102; b1=$(cpu_ticks "$game_pid"); tb1=$(now_ms)
  capture "$work/idle-b-window.png"
  status=0; wait "$game_pid" || status=$?; game_pid=""
  da=$(picture_difference "$work/idle-a-window.png" "$work/idle-a.png")
  db=$(picture_difference "$work/idle-b-window.png" "$work/idle-b.png")
  pa=$(percent "$a0" "$a1" $((ta1 - ta0))); pb=$(percent "$b0" "$b1" $((tb1 - tb0)))
  echo "idle run $run: ${pa}% then ${pb}% of a core; exit $status; picture differs" \
       "from the headless one in $da and $db pixels"
  if [ "$status" = 0 ] && [ "${da:-99999}" -le 640 ] && [ "${db:-99999}" -le 640 ]; then
    echo "$pa" >>"$work/idle_a"; echo "$pb" >>"$work/idle_b"
  else
    idle_invalid="not on the menu: invalid"
  fi
done

# --- 2. during play: a whole game in the window -----------------------------
# 18 to 34 s after launch: the options, the three rounds (playback, flashes,
# keys) and the name entry.
fresh_folder
(cd "$work/run" && "$build/glinter" --headless --replay "$bench/game_play.replay" >/dev/null)
mkdir -p "$work/play-headless" && cp "$work/run/GLINTER.NHS" "$work/run/GLINT2_1.CFG" "$work/play-headless/"
: >"$work/play"; play_invalid=""; window_size=""
for run in $(seq "$runs"); do
  fresh_folder
  start=$(now_ms)
  (cd "$work/run" && exec "$build/glinter" --replay "$bench/game_play.replay") \
    >"$work/play.log" 2>&1 &
  game_pid=$!
  sleep_until "$start" 5
  window_size=$(xwininfo -id "$(game_window)" 2>/dev/null |
    awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
  sleep_until "$start" 18; p0=$(cpu_ticks "$game_pid"); tp0=$(now_ms)
  sleep_until "$start" 34; p1=$(cpu_ticks "$game_pid"); tp1=$(now_ms)
  status=0; wait "$game_pid" || status=$?; game_pid=""
  pp=$(percent "$p0" "$p1" $((tp1 - tp0)))
  same=yes
  for f in GLINTER.NHS GLINT2_1.CFG; do
    cmp -s "$work/run/$f" "$work/play-headless/$f" || same=no
  done
  echo "play run $run: ${pp}% of a core in a ${window_size} window; exit $status;" \
       "table and settings as headless: $same"
  if [ "$status" = 0 ] && [ "$same" = yes ]; then
    echo "$pp" >>"$work/play"
  else
    play_invalid="the game did not end as headless: invalid"
  fi
done

# --- 3. present cost (bench_present_cost, when built) -----------------------
: >"$work/present_960"; : >"$work/present_1080"; present_note="no bench_present_cost"
if [ -x ./bench_present_cost ]; then
  present_note=
  for run in $(seq "$runs"); do
    ./bench_present_cost >"$work/present.log" 2>&1 || true
    cat "$work/present.log"
    # The whole picture changed in every present (a palette step): the
    # dearest present the game makes; its median.
    grep -m1 'present_cost: graphics, whole picture, 960x720' "$work/present.log" |
      sed -n 's/.* median \([0-9.]*\) ms.*/\1/p' >>"$work/present_960" || true
    grep -m1 'present_cost: graphics, whole picture, fullscreen 1920x1080' "$work/present.log" |
      sed -n 's/.* median \([0-9.]*\) ms.*/\1/p' >>"$work/present_1080" || true
  done
fi

# --- 4, 7. audio: output latency and the engine's CPU -----------------------
: >"$work/latency"; : >"$work/to_device"; : >"$work/cpu_silence"; : >"$work/cpu_speaker"; : >"$work/cpu_fm"
for run in $(seq "$runs"); do
  ./bench_audio_latency >"$work/audio.log" 2>&1
  cat "$work/audio.log"
  # The window's device asks for RealtimeAudio's default, 256 frames. A
  # tone goes into the device's stream the engine's fixed latency after
  # its event (on its exact sample: the timing error is printed too), and
  # is heard a device buffer later.
  grep -m1 'real-time, 256-frame buffers' "$work/audio.log" |
    sed 's/.*tone-on to audible \([0-9.]*\) ms mean.*/\1/' >>"$work/latency"
  grep -m1 'real-time, 256-frame buffers' "$work/audio.log" |
    sed 's/.*engine latency \([0-9.]*\) ms.*/\1/' >>"$work/to_device"
  for pair in "silence:cpu_silence" "speaker tone held:cpu_speaker" "FM note held:cpu_fm"; do
    grep -m1 "cpu, ${pair%%:*}" "$work/audio.log" |
      sed 's/.*(\([0-9.]*\)% of a core).*/\1/' >>"$work/${pair##*:}"
  done
done

# --- 5. start-up: launch to first text, and the click prompt ----------------
fresh_folder
(cd "$work/run" && "$build/glinter" --headless --replay "$bench/startup.replay" \
  --trace "$work/startup.trace" >/dev/null)
prompt_game_ms=$(awk '/Click mouse button/ { print $1; exit }' "$work/startup.trace")
: >"$work/first_text"; : >"$work/prompt"
if [ -x ./bench_window_appearance ]; then
  for run in $(seq "$runs"); do
    fresh_folder
    (cd "$work/run" && "$build/bench_window_appearance" Glinter 3500 -- \
      "$build/glinter") >"$work/appear.log" 2>&1 || true
    cat "$work/appear.log"
    shown=$(sed -n 's/.*window on the display: \([0-9-]*\) ms.*/\1/p' "$work/appear.log")
    text=$(sed -n 's/.*first text on screen: \([0-9-]*\) ms.*/\1/p' "$work/appear.log")
    settled=$(sed -n 's/.*picture settled: \([0-9-]*\) ms.*/\1/p' "$work/appear.log")
    [ "${text:--1}" -ge 0 ] && echo "$text" >>"$work/first_text"
    [ "${shown:--1}" -ge 0 ] && [ "${settled:--1}" -ge 0 ] &&
      echo "$settled - $shown - $prompt_game_ms" | bc >>"$work/prompt"
  done
fi

# --- the window's in-process figures (bench_window_idle) --------------------
# On an Xvfb of its own (it starts one when DISPLAY is unset): its window
# must have the keyboard, and a window killed before it on a shared server
# leaves the focus nowhere. It finishes in about 25 s; one that does not
# finish in 40 s is stopped, and its lines printed by then still count.
: >"$work/inprocess_text"; : >"$work/key_picture"; window_idle_note=""
for run in $(seq "$runs"); do
  env -u DISPLAY timeout 40 stdbuf -oL ./bench_window_idle \
    >"$work/window_idle.log" 2>&1 || window_idle_note="did not finish: stopped"
  cat "$work/window_idle.log"
  sed -n 's/.*start-up to first text on screen: \([0-9.]*\) ms.*/\1/p' \
    "$work/window_idle.log" >>"$work/inprocess_text"
  sed -n 's/.*key taken to picture presented: mean [0-9.]* ms, max \([0-9.]*\) ms.*/\1/p' \
    "$work/window_idle.log" >>"$work/key_picture"
done

# --- 6. headless replay of a whole two-player game --------------------------
: >"$work/replay_ms"; : >"$work/replay_speed"
for run in $(seq "$runs"); do
  ./bench_game_replay >"$work/replay.log" 2>&1
  cat "$work/replay.log"
  game_s=$(sed -n 's/^game length (machine time): \([0-9.]*\) s.*/\1/p' "$work/replay.log")
  ms=$(sed -n 's/^replay, [0-9]* runs: median \([0-9.]*\) ms.*/\1/p' "$work/replay.log")
  echo "$ms" >>"$work/replay_ms"
  echo "scale=0; $game_s * 1000 / $ms" | bc >>"$work/replay_speed"
done

./bench_reference_work | tee -a "$work/reference.log"
sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' "$work/reference.log" >"$work/reference"
reference=$(median "$work/reference")
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# CPU percentages as ms of CPU per second, for the reference column.
for f in idle_a idle_b play cpu_silence cpu_speaker cpu_fm; do
  awk '{ print $1 * 10 }' "$work/$f" >"$work/$f.ms"
done

row() { printf '| %-50s | %-12s | %-27s | %-9s | %s\n' "$1" "$2" "$3" "$4" "$5"; }
echo
echo "Started $started; load average before $load_before, after $load_after."
echo "Window figures: the real program under Xvfb, Mesa software GL, a ${window_size:-unknown} window,"
echo "SDL_AUDIODRIVER=dummy; CPU of the whole process (every thread, /proc/PID/stat)." 
echo "Reference work: $(stats "$work/reference" 1) ms of CPU (min / median / max of its medians at"
echo "the start and the end); 'per ref' is a figure's median divided by that median (CPU"
echo "percentages first turned into ms of CPU per second)."
echo
row "Figure" "Bar" "min / median / max" "per ref" "runs counted"
row "--------------------------------------------------" "------------" "---------------------------" "---------" "------------"
row "Idle on the menu, % core, 22-42 s after launch" "< 0.3%" "$(stats "$work/idle_a")" "$(per_reference "$work/idle_a.ms")" "$(valid_note "$work/idle_a" "$idle_invalid")"
row "Idle on the menu, % core, 82-102 s after launch" "< 0.3%" "$(stats "$work/idle_b")" "$(per_reference "$work/idle_b.ms")" "$(valid_note "$work/idle_b" "$idle_invalid")"
row "During play, % core, 18-34 s after launch" "< 3%" "$(stats "$work/play")" "$(per_reference "$work/play.ms")" "$(valid_note "$work/play" "$play_invalid")"
row "Present cost 960x720, ms of CPU" "<= 4 ms" "$(stats "$work/present_960")" "$(per_reference "$work/present_960")" "$(valid_note "$work/present_960" "$present_note")"
row "Present cost 1920x1080, ms of CPU" "<= 10 ms" "$(stats "$work/present_1080")" "$(per_reference "$work/present_1080")" "$(valid_note "$work/present_1080" "$present_note")"
row "Key's tone into the device's stream, ms (256 frames)" "<= 15 ms" "$(stats "$work/to_device")" "-" "$(valid_note "$work/to_device")"
row "Key's tone audible, ms (+ the dummy device's buffer)" "-" "$(stats "$work/latency")" "-" "$(valid_note "$work/latency")"
row "Launch to first text in the window, ms (pixels)" "<= 200 ms" "$(stats "$work/first_text" 0)" "$(per_reference "$work/first_text")" "$(valid_note "$work/first_text")"
row "Click prompt after window + ${prompt_game_ms} ms game time" "<= 100 ms" "$(stats "$work/prompt" 0)" "$(per_reference "$work/prompt")" "$(valid_note "$work/prompt")"
row "Window set-up to first text, in process, ms" "-" "$(stats "$work/inprocess_text" 0)" "$(per_reference "$work/inprocess_text")" "$(valid_note "$work/inprocess_text")"
row "Key to picture presented, in process, max ms" "< 16.7 ms" "$(stats "$work/key_picture")" "-" "$(valid_note "$work/key_picture" "$window_idle_note")"
row "Headless replay of a two-player game, x real time" "> 1000x" "$(stats "$work/replay_speed" 0)" "-" "$(valid_note "$work/replay_speed")"
row "Headless replay of that game, ms per game" "-" "$(stats "$work/replay_ms")" "$(per_reference "$work/replay_ms")" "$(valid_note "$work/replay_ms")"
row "Audio engine CPU in silence, % core" "small" "$(stats "$work/cpu_silence" 3)" "$(per_reference "$work/cpu_silence.ms")" "$(valid_note "$work/cpu_silence")"
row "Audio engine CPU, speaker tone held, % core" "small" "$(stats "$work/cpu_speaker" 3)" "$(per_reference "$work/cpu_speaker.ms")" "$(valid_note "$work/cpu_speaker")"
row "Audio engine CPU, FM note held, % core" "small" "$(stats "$work/cpu_fm" 3)" "$(per_reference "$work/cpu_fm.ms")" "$(valid_note "$work/cpu_fm")"
