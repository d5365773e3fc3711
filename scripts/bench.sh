#!/bin/sh
# Builds a Release build and measures every figure of bench/README.md in
# one run, each over several runs (GLINTER_BENCH_RUNS, 3 unless set), then
# prints one table: min / median / max of each figure, its bar, and for
# the figures that follow the machine's speed the median divided by the
# in-run reference work (bench_reference_work). The window figures run the
# real program on a private Xvfb server (software GL, SDL's dummy audio
# driver but for the sound servers' figures, bench_sound_server); a
# window replay that does not end as its headless run does is reported as
# invalid, not measured. The bench programs' figures are read
# from their "name value unit" lines: a figure missing from a program's
# output stops the run with a message that names it, and one that the
# program printed as unavailable on this machine is counted as such in the
# table. About twenty-five minutes on two cores (the sound servers'
# figures take half of it).
#
#   sh scripts/bench.sh           the benchmarks
#   sh scripts/bench.sh --fuzz    the fuzzing figures instead: every fuzz
#                                 target for ten million inputs, one at a
#                                 time (about an hour on two cores)
#   sh scripts/bench.sh --web     the browser build's figures instead
#                                 (scripts/bench_web.sh): its first picture
#                                 cold and from its service worker, its
#                                 sound delay, and a five-minute session's
#                                 dry audio quanta and key-to-tone delays
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" = --fuzz ]; then
  exec nice -n 19 sh scripts/fuzz.sh -runs=10000000
fi
if [ "${1:-}" = --web ]; then
  exec sh scripts/bench_web.sh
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
# "N of M runs" and why the others were not counted: note $2, and how many
# runs found the figure unavailable.
valid_note() {
  n=$(grep -c . "$1" 2>/dev/null || true)
  u=$(grep -c . "$1.unavailable" 2>/dev/null || true)
  note=${2:-}
  if [ "${u:-0}" -gt 0 ]; then
    note="${note:+$note; }$u unavailable on this machine"
  fi
  echo "${n:-0} of $runs${note:+ ($note)}"
}
# Sets $value to figure $2 of the bench program output $1 (a file named
# after the program): its line "NAME VALUE UNIT". The value is "" when the
# program printed the figure as unavailable. A figure that is missing, or
# not a number, stops the run with a message that names it.
read_figure() {
  value=$(awk -v name="$2" 'NF == 3 && $1 == name { print $2; exit }' "$1")
  if [ "$value" = unavailable ]; then
    value=""
  elif ! printf '%s\n' "$value" | grep -Eq '^-?[0-9]+([.][0-9]+)?$'; then
    echo "bench: $(basename "$1" .log) printed no figure $2${value:+ (its value: $value)}" >&2
    exit 1
  fi
}
# Appends figure $2 of the program output $1 to the file $3; one printed as
# unavailable is counted in $3.unavailable instead.
take() {
  read_figure "$1" "$2"
  if [ -n "$value" ]; then
    echo "$value" >>"$3"
  else
    echo "$2" >>"$3.unavailable"
  fi
}

# --- the reference work, at the start and at the end ------------------------
: >"$work/reference"
./bench_reference_work >"$work/bench_reference_work.log"
cat "$work/bench_reference_work.log"
take "$work/bench_reference_work.log" reference_work.median "$work/reference"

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

# --- 3. present cost -----------------------------------------------------
: >"$work/present_960"; : >"$work/present_1080"
log="$work/bench_present_cost.log"
for run in $(seq "$runs"); do
  ./bench_present_cost >"$log" 2>&1 || true
  cat "$log"
  # The whole picture changed in every present (a palette step): the
  # dearest present the game makes; its median.
  take "$log" present_cost.whole_picture.960x720.median "$work/present_960"
  take "$log" present_cost.whole_picture.fullscreen_1920x1080.median "$work/present_1080"
done

# --- 4, 7. audio: output latency and the engine's CPU -----------------------
: >"$work/latency"; : >"$work/to_device"; : >"$work/cpu_silence"; : >"$work/cpu_speaker"; : >"$work/cpu_fm"
log="$work/bench_audio_latency.log"
for run in $(seq "$runs"); do
  ./bench_audio_latency >"$log" 2>&1
  cat "$log"
  # The window's device asks for RealtimeAudio's default, 256 frames. A
  # tone goes into the device's stream the engine's fixed latency after
  # its event (on its exact sample: the timing error is printed too), and
  # is heard a device buffer later.
  take "$log" audio_latency.realtime_256.audible_mean "$work/latency"
  take "$log" audio_latency.realtime_256.engine_latency "$work/to_device"
  take "$log" audio_latency.cpu.silence "$work/cpu_silence"
  take "$log" audio_latency.cpu.speaker_held "$work/cpu_speaker"
  take "$log" audio_latency.cpu.fm_held "$work/cpu_fm"
done

# --- 5. start-up: launch to first text, and the click prompt ----------------
fresh_folder
(cd "$work/run" && "$build/glinter" --headless --replay "$bench/startup.replay" \
  --trace "$work/startup.trace" >/dev/null)
prompt_game_ms=$(awk '/Click mouse button/ { print $1; exit }' "$work/startup.trace")
if [ -z "$prompt_game_ms" ]; then
  echo "bench: no click prompt in the headless trace of bench/startup.replay" >&2
  exit 1
fi
: >"$work/first_text"; : >"$work/prompt"; appear_note=""
# Built where Xlib is found (bench/CMakeLists.txt).
if [ -x ./bench_window_appearance ]; then
  log="$work/bench_window_appearance.log"
  for run in $(seq "$runs"); do
    fresh_folder
    (cd "$work/run" && "$build/bench_window_appearance" Glinter 3500 -- \
      "$build/glinter") >"$log" 2>&1 || true
    cat "$log"
    take "$log" window_appearance.first_text "$work/first_text"
    read_figure "$log" window_appearance.window_shown; shown=$value
    read_figure "$log" window_appearance.settled; settled=$value
    if [ -n "$shown" ] && [ -n "$settled" ]; then
      echo "$settled - $shown - $prompt_game_ms" | bc >>"$work/prompt"
    else
      echo "window_appearance.settled" >>"$work/prompt.unavailable"
    fi
  done
else
  appear_note="unavailable: bench_window_appearance not built (no Xlib)"
  echo "bench: $appear_note"
fi

# --- the window's in-process figures (bench_window_idle) --------------------
# On an Xvfb of its own (it starts one when DISPLAY is unset): its window
# must have the keyboard, and a window killed before it on a shared server
# leaves the focus nowhere. It finishes in about 25 s; one that does not
# finish in 40 s is stopped, and its figures printed by then still count.
: >"$work/inprocess_text"; : >"$work/key_picture"; window_idle_note=""
log="$work/bench_window_idle.log"
for run in $(seq "$runs"); do
  status=0
  env -u DISPLAY timeout 40 stdbuf -oL ./bench_window_idle >"$log" 2>&1 || status=$?
  cat "$log"
  [ "$status" = 124 ] && window_idle_note="did not finish: stopped"
  for pair in window_idle.startup_to_first_text:inprocess_text \
              window_idle.key_to_present.max:key_picture; do
    if [ "$status" != 124 ] || grep -q "^${pair%%:*} " "$log"; then
      take "$log" "${pair%%:*}" "$work/${pair##*:}"
    fi
  done
done

# --- 6. headless replay of a whole two-player game --------------------------
: >"$work/replay_ms"; : >"$work/replay_speed"
log="$work/bench_game_replay.log"
for run in $(seq "$runs"); do
  ./bench_game_replay >"$log" 2>&1
  cat "$log"
  take "$log" game_replay.median "$work/replay_ms"
  take "$log" game_replay.speed "$work/replay_speed"
done

# --- 8. the sound through real sound servers (bench_sound_server) ----------
# PulseAudio, and PipeWire through its PulseAudio face, each started by the
# program on a null sink: a tone-on to its first sample at the sink (the
# stream playing, and the first tone after a silence closed it), a
# restarted server to the sound playing again, and the idle menu's CPU and
# wake-ups of the game and of the server, 27 to 47 s after launch. Built
# where libpulse-simple is found (bench/CMakeLists.txt).
sound_kinds="pulseaudio pipewire"
sound_figures="key_to_sink.median key_to_sink.max after_rest.median restart_to_sound idle.game.cpu idle.game.wakes idle.server.cpu idle.server.wakes"
sound_note=""
for kind in $sound_kinds; do
  for figure in $sound_figures; do : >"$work/sound.$kind.$figure"; done
done
if [ -x ./bench_sound_server ]; then
  log="$work/bench_sound_server.log"
  for run in $(seq "$runs"); do
    ./bench_sound_server ./glinter "$bench/idle_menu.replay" GLINTER.DAT >"$log" 2>&1 || true
    cat "$log"
    for kind in $sound_kinds; do
      for figure in $sound_figures; do
        take "$log" "sound_server.$kind.$figure" "$work/sound.$kind.$figure"
      done
    done
  done
else
  sound_note="unavailable: bench_sound_server not built (no libpulse-simple)"
  echo "bench: $sound_note"
fi

./bench_reference_work >"$work/bench_reference_work.log"
cat "$work/bench_reference_work.log"
take "$work/bench_reference_work.log" reference_work.median "$work/reference"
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
row "Present cost 960x720, ms of CPU" "<= 4 ms" "$(stats "$work/present_960")" "$(per_reference "$work/present_960")" "$(valid_note "$work/present_960")"
row "Present cost 1920x1080, ms of CPU" "<= 10 ms" "$(stats "$work/present_1080")" "$(per_reference "$work/present_1080")" "$(valid_note "$work/present_1080")"
row "Key's tone into the device's stream, ms (256 frames)" "<= 15 ms" "$(stats "$work/to_device")" "-" "$(valid_note "$work/to_device")"
row "Key's tone audible, ms (+ the dummy device's buffer)" "-" "$(stats "$work/latency")" "-" "$(valid_note "$work/latency")"
row "Launch to first text in the window, ms (pixels)" "<= 200 ms" "$(stats "$work/first_text" 0)" "$(per_reference "$work/first_text")" "$(valid_note "$work/first_text" "$appear_note")"
row "Click prompt after window + ${prompt_game_ms} ms game time" "<= 100 ms" "$(stats "$work/prompt" 0)" "$(per_reference "$work/prompt")" "$(valid_note "$work/prompt" "$appear_note")"
row "Window set-up to first text, in process, ms" "-" "$(stats "$work/inprocess_text" 0)" "$(per_reference "$work/inprocess_text")" "$(valid_note "$work/inprocess_text")"
row "Key to picture presented, in process, max ms" "< 16.7 ms" "$(stats "$work/key_picture")" "-" "$(valid_note "$work/key_picture" "$window_idle_note")"
row "Headless replay of a two-player game, x real time" "> 1000x" "$(stats "$work/replay_speed" 0)" "-" "$(valid_note "$work/replay_speed")"
row "Headless replay of that game, ms per game" "-" "$(stats "$work/replay_ms")" "$(per_reference "$work/replay_ms")" "$(valid_note "$work/replay_ms")"
row "Audio engine CPU in silence, % core" "small" "$(stats "$work/cpu_silence" 3)" "$(per_reference "$work/cpu_silence.ms")" "$(valid_note "$work/cpu_silence")"
row "Audio engine CPU, speaker tone held, % core" "small" "$(stats "$work/cpu_speaker" 3)" "$(per_reference "$work/cpu_speaker.ms")" "$(valid_note "$work/cpu_speaker")"
row "Audio engine CPU, FM note held, % core" "small" "$(stats "$work/cpu_fm" 3)" "$(per_reference "$work/cpu_fm.ms")" "$(valid_note "$work/cpu_fm")"
for kind in $sound_kinds; do
  w="$work/sound.$kind"
  row "Key to the $kind sink, median ms" "-" "$(stats "$w.key_to_sink.median")" "-" "$(valid_note "$w.key_to_sink.median" "$sound_note")"
  row "Key to the $kind sink, max ms (of 20)" "-" "$(stats "$w.key_to_sink.max")" "-" "$(valid_note "$w.key_to_sink.max" "$sound_note")"
  row "Key to the $kind sink after a rest, median ms" "-" "$(stats "$w.after_rest.median")" "-" "$(valid_note "$w.after_rest.median" "$sound_note")"
  row "Restarted $kind ready to sound again, ms" "< 1000 ms" "$(stats "$w.restart_to_sound" 0)" "-" "$(valid_note "$w.restart_to_sound" "$sound_note")"
  row "Idle menu on $kind: game, % core" "< 0.3%" "$(stats "$w.idle.game.cpu" 3)" "-" "$(valid_note "$w.idle.game.cpu" "$sound_note")"
  row "Idle menu on $kind: game, wakes/s" "-" "$(stats "$w.idle.game.wakes" 1)" "-" "$(valid_note "$w.idle.game.wakes" "$sound_note")"
  row "Idle menu on $kind: server, % core" "-" "$(stats "$w.idle.server.cpu" 3)" "-" "$(valid_note "$w.idle.server.cpu" "$sound_note")"
  row "Idle menu on $kind: server, wakes/s" "-" "$(stats "$w.idle.server.wakes" 1)" "-" "$(valid_note "$w.idle.server.wakes" "$sound_note")"
done
