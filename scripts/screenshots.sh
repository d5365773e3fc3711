#!/bin/sh
# Renders the README's screenshots with the game itself: a headless replay
# of one session, snapshots at known moments, shown at 4:3 as a VGA monitor
# showed them (960x720). usage: sh scripts/screenshots.sh [BUILD_DIR]
# (BUILD_DIR is the checkout's build/ unless given; a relative one is taken
# from the current folder.)
set -eu
if [ $# -gt 1 ]; then
  echo "usage: sh scripts/screenshots.sh [BUILD_DIR]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
cd "$root"
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/GLINTER.DAT" "$work/"
replay="$PWD/tests/replays/high_score_entry.replay"
(cd "$work" && "$build/glinter" --headless --replay "$replay" \
  --snapshot 11500:title.png --snapshot 13500:menu.png \
  --snapshot 14700:options.png --snapshot 18900:game.png \
  --snapshot 37000:high-scores.png >/dev/null)
mkdir -p "$out"
for shot in title menu options game high-scores; do
  convert "$work/$shot.png" -filter point -resize 960x600 \
    -filter triangle -resize '960x720!' "$out/$shot.png"
done
echo "screenshots written to $out"
