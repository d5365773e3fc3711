#!/bin/sh
# Builds and runs every benchmark (bench/*.cpp, one program each) and
# prints their figures one after another. The bars they measure, and the
# latest figures, are in bench/README.md.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j"$(nproc)"
cd build-bench
for program in bench_*; do
  [ -x "$program" ] || continue
  echo "== $program"
  ./"$program"
  echo
done
