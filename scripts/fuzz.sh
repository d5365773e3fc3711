#!/bin/sh
# Builds the libFuzzer targets (clang, AddressSanitizer and UBSan) in
# build-fuzz/ and runs each one in turn on a scratch copy of its saved
# corpus, fuzz/corpus/<name>/ (the saved corpus itself never grows). A
# crash, a sanitizer report, a leak or a slow input fails the run; the input
# is kept in build-fuzz/findings/<name>/. Inputs are at most 512 bytes: enough
# for every reader's paths (a picture decoder reaches the frame's end with
# runs of 63 pixels), short enough to keep each run fast.
#
#   usage: sh scripts/fuzz.sh [TARGET...] [-LIBFUZZER_OPTION...]
#
# A name (a file of fuzz/ without its .cpp) runs that target only; every
# target runs when none is named. Arguments that start with "-" go to
# libFuzzer as they are; without -max_total_time or -runs, each target
# runs for 20 s.
#
#   sh scripts/fuzz.sh                        every target for 20 s (CI)
#   sh scripts/fuzz.sh -runs=10000000         every target, 10 million inputs
#   sh scripts/fuzz.sh pcx_rows               one target for 20 s
#   sh scripts/fuzz.sh -max_total_time=60 pcx_rows    one target for a minute
#
# The figures in bench/README.md come from the second line, run under
# `nice -n 19` on a machine shared with other builds.
set -eu
cd "$(dirname "$0")/.."

targets=""
options=""
limit="-max_total_time=20"
for argument in "$@"; do
  case $argument in
    -max_total_time=*|-runs=*) limit=""; options="$options $argument" ;;
    -*) options="$options $argument" ;;
    *)
      if [ ! -f "fuzz/$argument.cpp" ]; then
        echo "fuzz.sh: no target $argument; the targets:" \
             $(for source in fuzz/*.cpp; do basename "$source" .cpp; done) >&2
        exit 2
      fi
      targets="$targets $argument" ;;
  esac
done
options="${limit:+ $limit}$options"
if [ -z "$targets" ]; then
  targets=$(for source in fuzz/*.cpp; do basename "$source" .cpp; done)
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DGLINTER_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_targets -j"$(nproc)" >/dev/null

# A short allocation history and a small quarantine make the sanitizer's
# bookkeeping cheap enough for tens of thousands of inputs a second; rerun
# a finding without them for the allocation stacks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=0:quarantine_size_mb=8}"

status=0
for name in $targets; do
  # Absolute paths: a target may change its folder (the command line's
  # runs the game in a scratch folder of its own).
  scratch=$PWD/build-fuzz/corpus/$name
  findings=$PWD/build-fuzz/findings/$name
  rm -rf "$scratch"
  mkdir -p "$scratch" "$findings"
  cp fuzz/corpus/"$name"/* "$scratch"/ 2>/dev/null || true
  echo "== fuzz_$name$options"
  # The options split on their spaces; the caller's come last, so that they
  # win over the defaults before them.
  if ! build-fuzz/fuzz_"$name" -max_len=512 -timeout=10 \
       -print_final_stats=1 $options \
       -artifact_prefix="$findings"/ "$scratch" > "$findings.log" 2>&1; then
    tail -n 40 "$findings.log"
    echo "fuzz_$name: FOUND A FAULT (input in $findings/)"
    status=1
    continue
  fi
  grep -a -E '^stat::(number_of_executed_units|average_exec_per_sec)|^Done' \
    "$findings.log" || true
done
exit $status
