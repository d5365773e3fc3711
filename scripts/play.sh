#!/bin/sh
# Sets up the machine, builds Glinter and plays it in a window, in the
# folder ./play (which keeps the settings and the high scores).
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target glinter
mkdir -p play
cp -f build/GLINTER.DAT play/
cd play
exec ../build/glinter "$@"
