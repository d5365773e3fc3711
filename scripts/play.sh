#!/bin/sh
# Sets up the machine (only what building and playing need), builds
# Glinter and plays it in a window, in the folder ./play (which keeps the
# settings and the high scores). Options go to the game, e.g.
#   sh scripts/play.sh --fullscreen
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh play
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DGLINTER_TESTS=OFF >/dev/null
cmake --build build-play -j"$(nproc)" --target glinter
mkdir -p play
cp -f build-play/GLINTER.DAT play/
cd play
exec ../build-play/glinter "$@"
