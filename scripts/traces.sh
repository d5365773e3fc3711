#!/bin/sh
# Replays every script of the suite headless and keeps what each run
# produced: its trace, its sound, its last picture and the files it left
# in the game's folder. Two such folders made before and after a change
# that should change no behaviour must be byte for byte the same:
#   sh scripts/traces.sh build /tmp/before
#   ... change, rebuild ...
#   sh scripts/traces.sh build /tmp/after && diff -r /tmp/before /tmp/after
set -eu
if [ $# -ne 2 ]; then
  echo "usage: sh scripts/traces.sh BUILD_DIR OUT_DIR" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for script in "$root"/tests/replays/*.replay "$root"/tests/screens/*.replay; do
  name="$(basename "$script" .replay)"
  rm -rf "$work/run"
  mkdir "$work/run"
  cp "$build/GLINTER.DAT" "$work/run/"
  end="$(awk '$2 == "end" { print $1 }' "$script")"
  # A snapshot is always made new: an earlier run's into the same folder
  # goes first.
  rm -f "$out/$name.png"
  (cd "$work/run" &&
   "$build/glinter" --headless --replay "$script" \
     --trace "$out/$name.trace" --wav "$work/$name.wav" \
     --snapshot "$end:$out/$name.png" >"$out/$name.stdout")
  (cd "$work/run" && sha256sum GLINT* "$work/$name.wav" |
     sed "s#$work/##") >"$out/$name.files"
done
echo "traces of $(ls "$out"/*.trace | wc -l) scripts in $out"
