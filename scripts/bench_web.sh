#!/bin/sh
# The browser build's figures (`sh scripts/bench.sh --web` runs this):
# builds the page, runs web/measure.mjs in headless Chromium and prints one
# table of its figures with their bars and the load average beside them.
# The measure's figures are read from its "name value unit" lines: a figure
# missing from its output stops the run with a message that names it.
#   GLINTER_BENCH_WEB_RUNS     cold and warm visits (5 unless set)
#   GLINTER_BENCH_WEB_SESSION  seconds of the played session (300 unless set)
# About seven minutes.
set -eu
cd "$(dirname "$0")/.."
runs=${GLINTER_BENCH_WEB_RUNS:-5}
session=${GLINTER_BENCH_WEB_SESSION:-300}
sh scripts/web.sh --build >/dev/null
log=$(mktemp /tmp/glinter-bench-web-XXXXXX)
trap 'rm -f "$log"' EXIT
started=$(date -u '+%Y-%m-%d %H:%M UTC')
echo "bench: $runs visits cold and warm, a session of $session s; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
node web/measure.mjs build-web/site "$runs" "$session" >"$log"
cat "$log"

# The value of figure $1 of the measure's output; a figure that is missing,
# or not a number, stops the run with a message that names it.
figure() {
  v=$(awk -v name="$1" 'NF == 3 && $1 == name { print $2; exit }' "$log")
  if ! printf '%s\n' "$v" | grep -Eq '^-?[0-9]+([.][0-9]+)?$'; then
    echo "bench: web/measure.mjs printed no figure $1${v:+ (its value: $v)}" >&2
    exit 1
  fi
  echo "$v"
}
# "yes" when $1 $2 $3 holds (bc), else "no".
met() { [ "$(echo "$1 $2 $3" | bc)" = 1 ] && echo yes || echo no; }
three() { echo "$(figure "$1.min") / $(figure "$1.median") / $(figure "$1.max") ms"; }

cold_median=$(figure web.first_picture.cold.median)
warm_median=$(figure web.first_picture.warm.median)
requests=$(figure web.repeat_visit.network_requests)
weight=$(figure web.page_weight)
delay=$(figure web.sound_delay.median)
dry=$(figure web.session.underruns_after_first_second)
quanta=$(figure web.session.quanta)
seconds=$(figure web.session.seconds)
games=$(figure web.session.games)
keys=$(figure web.key_to_tone.keys)
key_median=$(figure web.key_to_tone.median)
key_max=$(figure web.key_to_tone.max)
key_bar=$(figure web.key_to_tone.bar)

row() { printf '| %-58s | %-26s | %-30s | %s\n' "$1" "$2" "$3" "$4"; }
echo
echo "Started $started; load average (1 min) $(figure web.load_average.before) before the measure, $(figure web.load_average.after) after."
echo "Headless Chromium, $runs visits each in a fresh profile; one session of $seconds s ($games games)."
echo
row "Figure" "Bar" "Measured" "Met"
row "----------------------------------------------------------" "--------------------------" "------------------------------" "---"
row "First picture after opening, cold (min / median / max)" "under 400 ms median" "$(three web.first_picture.cold)" "$(met "$cold_median" '<' 400)"
row "First picture on a repeat visit, service worker" "under 200 ms median" "$(three web.first_picture.warm)" "$(met "$warm_median" '<' 200)"
row "Requests to the network on a repeat visit (most of a run)" "none" "$requests" "$(met "$requests" '==' 0)"
row "Page weight, compressed" "under 2 MB" "$weight KiB" "$(met "$weight" '<' 2048)"
row "Sound delay, game event to device (median)" "under 50 ms" "$delay ms" "$(met "$delay" '<' 50)"
row "Audio quanta run dry after the first second of the session" "none" "$dry of $quanta" "$(met "$dry" '==' 0)"
row "Key to its tone at the device ($keys keys: median, max)" "sound delay + one refresh" "$key_median, $key_max ms (bar $key_bar)" "$(met "$key_max" '<=' "$key_bar")"
