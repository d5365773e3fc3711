// The eight pads, unlit and lit: concentric square rings two pixels wide,
// each ring one shade of the pad's hue. The tiles store 42 rows (the ring
// distances are measured on them); only 41 are drawn, so the bottom ring
// shows one pixel high.
#include <algorithm>
#include <cstddef>

#include "gfx/tiles.h"
#include "gfx/tiles/palette_ramps.h"
#include "gfx/tiles/tile_art.h"

namespace {

using PadPixels = tile_art::Pixels<41, 42>;

template <std::size_t kRings>
constexpr PadPixels PaintPad(const uint8_t (&rings)[kRings]) {
  PadPixels pad;
  for (int r = 0; r < PadPixels::kHeight; ++r) {
    for (int c = 0; c < PadPixels::kWidth; ++c) {
      const int edge = std::min(
          {r, PadPixels::kHeight - 1 - r, c, PadPixels::kWidth - 1 - c});
      pad.at(r, c) =
          rings[std::min(static_cast<std::size_t>(edge / 2), kRings - 1)];
    }
  }
  return pad;
}

// Ring colours (palette_ramps.h), from the rim inwards, two pixels each.
constexpr PadPixels kBlueOff = PaintPad(pal::kPadUnlitRings[0]);
constexpr PadPixels kRedOff = PaintPad(pal::kPadUnlitRings[1]);
constexpr PadPixels kYellowOff = PaintPad(pal::kPadUnlitRings[2]);
constexpr PadPixels kGreenOff = PaintPad(pal::kPadUnlitRings[3]);
constexpr PadPixels kBlueOn = PaintPad(pal::kPadLitRings[0]);
constexpr PadPixels kRedOn = PaintPad(pal::kPadLitRings[1]);
constexpr PadPixels kYellowOn = PaintPad(pal::kPadLitRings[2]);
constexpr PadPixels kGreenOn = PaintPad(pal::kPadLitRings[3]);

}  // namespace

const ImageData BlueOff = tile_art::View(kBlueOff.px);
const ImageData RedOff = tile_art::View(kRedOff.px);
const ImageData YellowOff = tile_art::View(kYellowOff.px);
const ImageData GreenOff = tile_art::View(kGreenOff.px);
const ImageData BlueOn = tile_art::View(kBlueOn.px);
const ImageData RedOn = tile_art::View(kRedOn.px);
const ImageData YellowOn = tile_art::View(kYellowOn.px);
const ImageData GreenOn = tile_art::View(kGreenOn.px);
