#!/bin/sh
# The game in a browser tab.
#
#   sh scripts/web.sh [--port N]        install, build, and serve the game
#                                       on http://127.0.0.1:8080/ (default)
#   sh scripts/web.sh --build           install and build only
#   sh scripts/web.sh --replay FILE --trace OUT
#                                       replay FILE in the page inside
#                                       headless Chromium; the trace goes to
#                                       OUT as `glinter --headless --replay
#                                       FILE --trace OUT` writes it
#
# Everything comes from Debian's archive (Emscripten, Chromium, Node.js,
# and the sources of AdPlug's Nuked OPL3 core and of zlib, compiled for
# the browser) and from the npm registry (playwright-core, which drives
# Debian's Chromium). Safe to run again: it installs and builds only what
# is missing or changed.
set -eu
cd "$(dirname "$0")/.."

mode=serve
port=8080
replay=""
trace=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) mode=build ;;
    --port) port="${2:?--port needs a value}"; shift ;;
    --replay) mode=replay; replay="${2:?--replay needs a value}"; shift ;;
    --trace) trace="${2:?--trace needs a value}"; shift ;;
    *) echo "usage: sh scripts/web.sh [--port N | --build | --replay FILE --trace OUT]" >&2
       exit 2 ;;
  esac
  shift
done
if [ "$mode" = replay ] && [ -z "$trace" ]; then
  echo "web.sh: --replay needs --trace OUT" >&2
  exit 2
fi

# In replay mode only the trace's own messages go to the terminal.
# (Through a copy of the descriptor: reopening /dev/stdout would truncate
# a log file that the output goes to.)
if [ "$mode" = replay ]; then exec 3>&2; else exec 3>&1; fi

sh scripts/setup.sh >&3
sh scripts/setup_web.sh >&3

export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
# Debian's node-acorn (for Emscripten's optimizer) lives here.
export NODE_PATH=/usr/share/nodejs
jobs="$(nproc)"

{
  # The native build paints GLINTER.DAT and generates the sources the
  # game links; the browser build takes both from it.
  cmake -S . -B build >/dev/null
  cmake --build build -j"$jobs" --target glinter

  third_party=build-web/third-party
  if ! ls "$third_party"/adplug-*/src/nukedopl.c >/dev/null 2>&1 ||
     ! ls "$third_party"/zlib-*/crc32.c >/dev/null 2>&1; then
    rm -rf "$third_party"
    mkdir -p "$third_party"
    (cd "$third_party" && apt-get source -qq adplug zlib)
  fi
  adplug_source=$(cd "$third_party" && ls -d "$PWD"/adplug-*/ | head -n 1)
  zlib_source=$(cd "$third_party" && ls -d "$PWD"/zlib-*/ | head -n 1)
  emcmake cmake -S web -B build-web -DGLINTER_NATIVE_BUILD="$PWD/build" \
    -DGLINTER_ADPLUG_SOURCE="${adplug_source%/}" \
    -DGLINTER_ZLIB_SOURCE="${zlib_source%/}" >/dev/null
  cmake --build build-web -j"$jobs"

  if [ ! -f web/node_modules/.package-lock.json ] ||
     ! cmp -s web/package-lock.json web/node_modules/.glinter-installed-lock; then
    (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund &&
       cp package-lock.json node_modules/.glinter-installed-lock)
  fi
} >&3

site=build-web/site
case "$mode" in
  build)
    echo "web.sh: the page is in $site"
    ;;
  replay)
    exec node web/replay.mjs "$site" "$replay" "$trace"
    ;;
  serve)
    exec node web/serve.mjs "$site" "$port"
    ;;
esac
