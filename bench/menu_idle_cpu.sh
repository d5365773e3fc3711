#!/bin/sh
# The whole window process's CPU while it idles on the main menu with the
# FM card on, after the speaker's and the FM card's sounds, thread by
# thread: the real program replays bench/idle_menu.replay (the script
# scripts/bench.sh idles on) in a window on a private Xvfb (SDL's dummy
# audio driver unless SDL_AUDIODRIVER names another), and the CPU of each
# of its threads is read from /proc over two spans of the menu: from 7 s
# after the last click (the FM release has ended by then), and 40 s
# later.
# Prints for each span one line for the whole process and one per thread:
# CPU in % of one core, and wakes (context switches) per second; and the
# same as figures, one "name value unit" line each (as the bench programs
# print theirs): menu_idle.<span>.process.cpu and .wakes, and
# menu_idle.<span>.thread.<name>.cpu and .wakes (a second thread of the
# same name as <name>_2).
#   usage: sh bench/menu_idle_cpu.sh GLINTER GLINTER.DAT
set -eu
if [ $# -ne 2 ]; then
  echo "usage: sh bench/menu_idle_cpu.sh GLINTER GLINTER.DAT" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
glinter="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
work="$(mktemp -d)"
cp "$2" "$work/GLINTER.DAT"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$here/../scripts/private_xvfb.sh"
start_private_xvfb "$work" 1280x1024 || { echo "Xvfb did not start" >&2; exit 1; }

# Per thread: name, CPU ns (schedstat), context switches.
snapshot() {
  for task in /proc/"$game_pid"/task/*; do
    name="$(tr ' ' '_' <"$task/comm")"
    cpu="$(cut -d' ' -f1 "$task/schedstat")"
    switches="$(awk '/ctxt_switches/ { n += $2 } END { print n }' "$task/status")"
    echo "$(basename "$task") $name $cpu $switches"
  done
}

# Prints the span between two snapshots of `seconds` seconds, its figures
# under the name menu_idle.<key>.
report() {
  awk -v seconds="$3" -v label="$4" -v key="menu_idle.$5" '
    FNR == NR { cpu[$1] = $3; sw[$1] = $4; next }
    ($1 in cpu) {
      c = ($3 - cpu[$1]) / 1e9 / seconds * 100
      w = ($4 - sw[$1]) / seconds
      total += c; wakes += w
      line[++n] = sprintf("  thread %-16s %6.3f%% of a core, %7.1f wakes/s", $2, c, w)
      # Threads of one name (in the order they were made) as name, name_2...
      thread = ++seen[$2] > 1 ? $2 "_" seen[$2] : $2
      figure[n] = sprintf("%s.thread.%s.cpu %.4f %%core\n%s.thread.%s.wakes %.4f per_s",
                          key, thread, c, key, thread, w)
    }
    END {
      printf "%s: whole process %.3f%% of a core, %.1f wakes/s over %d s\n", label, total, wakes, seconds
      for (i = 1; i <= n; ++i) print line[i]
      printf "%s.process.cpu %.4f %%core\n%s.process.wakes %.4f per_s\n", key, total, key, wakes
      for (i = 1; i <= n; ++i) print figure[i]
    }' "$1" "$2"
}

cd "$work"
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
  "$glinter" --replay "$here/idle_menu.replay" >/dev/null 2>&1 &
game_pid=$!
# The last click comes 20.5 s into the replay, after the window's start-up.
sleep 27
snapshot >"$work/a0"
sleep 20
snapshot >"$work/a1"
sleep 20
snapshot >"$work/b0"
sleep 20
snapshot >"$work/b1"
echo "audio driver ${SDL_AUDIODRIVER:-dummy}; load average $(cut -d' ' -f1-3 /proc/loadavg)"
report "$work/a0" "$work/a1" 20 "menu, 27 to 47 s after launch" 27_47s
report "$work/b0" "$work/b1" 20 "menu, 67 to 87 s after launch" 67_87s
wait "$game_pid" || true
game_pid=""
