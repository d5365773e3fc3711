#!/bin/sh
# Builds a Release build and runs every benchmark (bench/*.cpp, one program
# each), then prints one table of the bars and what was measured. The
# bars, and the latest figures with the machine they came from, are in
# bench/README.md.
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
sh scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
cd build-bench
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for program in bench_*; do
  [ -x "$program" ] || continue
  echo "== $program" | tee -a "$log"
  ./"$program" 2>&1 | tee -a "$log"
  echo
done

figure() {  # the first output line matching $1, without its label
  grep -m1 -- "$1" "$log" | sed 's/^[^:]*: *//' || true
}
row() { printf '| %-44s | %-11s | %s\n' "$1" "$2" "${3:-not measured}"; }
echo
echo "| Bar                                          | Target      | Measured"
echo "|----------------------------------------------|-------------|---------"
row "CPU while the window waits for a click" "< 1% core" "$(figure 'CPU while waiting for a click')"
row "Delay end against its tick edge (window)" "< 1 ms" "$(figure 'Delay end after its tick edge')"
row "Key press to picture (window)" "1 refresh" "$(figure 'key taken to picture presented')"
row "Start-up to first text (window)" "< 100 ms" "$(figure 'start-up to first text on screen')"
row "Output latency, 256-frame buffers" "< 25 ms" "$(figure 'real-time, 256-frame buffers')"
row "Sound events on their exact sample (offline)" "1 sample" "$(figure 'offline:')"
row "Audio CPU while the game idles" "small" "$(figure 'cpu, silence')"
row "Headless replay of a two-player game" "> 1000x" "$(figure 'speed:')"
