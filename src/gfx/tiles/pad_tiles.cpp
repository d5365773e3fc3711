// The eight pads, unlit and lit: concentric square rings two pixels wide,
// each ring one shade of the pad's hue. The tiles store 42 rows (the ring
// distances are measured on them); only 41 are drawn, so the bottom ring
// shows one pixel high.
#include <algorithm>
#include <cstddef>

#include "gfx/tiles.h"
#include "gfx/tiles/tile_art.h"

namespace {

using PadPixels = tile_art::Pixels<41, 42>;

// Ring colours from the rim inwards. Unlit pads have ten rings, dark at
// the rim and full at the centre; lit pads have seven, the last filling
// the centre.
constexpr uint8_t kBlueOffRings[10] = {183, 195, 207, 178, 190,
                                       202, 173, 185, 197, 209};
constexpr uint8_t kRedOffRings[10] = {99, 111, 123, 94, 106,
                                      118, 89, 101, 113, 125};
constexpr uint8_t kYellowOffRings[10] = {96, 108, 120, 91, 103,
                                         115, 86, 98, 110, 122};
constexpr uint8_t kGreenOffRings[10] = {180, 192, 204, 175, 187,
                                        199, 170, 182, 194, 206};
constexpr uint8_t kBlueOnRings[7] = {173, 179, 185, 191, 197, 203, 209};
constexpr uint8_t kRedOnRings[7] = {89, 95, 101, 107, 113, 119, 125};
constexpr uint8_t kYellowOnRings[7] = {86, 92, 98, 104, 110, 116, 122};
constexpr uint8_t kGreenOnRings[7] = {170, 176, 182, 188, 194, 200, 206};

template <std::size_t kRings>
constexpr PadPixels PaintPad(const uint8_t (&rings)[kRings]) {
  PadPixels pad;
  for (int r = 0; r < PadPixels::kHeight; ++r) {
    for (int c = 0; c < PadPixels::kWidth; ++c) {
      const int edge = std::min({r, PadPixels::kHeight - 1 - r, c,
                                 PadPixels::kWidth - 1 - c});
      pad.at(r, c) = rings[std::min(static_cast<std::size_t>(edge / 2), kRings - 1)];
    }
  }
  return pad;
}

constexpr PadPixels kBlueOff = PaintPad(kBlueOffRings);
constexpr PadPixels kRedOff = PaintPad(kRedOffRings);
constexpr PadPixels kYellowOff = PaintPad(kYellowOffRings);
constexpr PadPixels kGreenOff = PaintPad(kGreenOffRings);
constexpr PadPixels kBlueOn = PaintPad(kBlueOnRings);
constexpr PadPixels kRedOn = PaintPad(kRedOnRings);
constexpr PadPixels kYellowOn = PaintPad(kYellowOnRings);
constexpr PadPixels kGreenOn = PaintPad(kGreenOnRings);

}  // namespace

const ImageData BlueOff = tile_art::View(kBlueOff.px);
const ImageData RedOff = tile_art::View(kRedOff.px);
const ImageData YellowOff = tile_art::View(kYellowOff.px);
const ImageData GreenOff = tile_art::View(kGreenOff.px);
const ImageData BlueOn = tile_art::View(kBlueOn.px);
const ImageData RedOn = tile_art::View(kRedOn.px);
const ImageData YellowOn = tile_art::View(kYellowOn.px);
const ImageData GreenOn = tile_art::View(kGreenOn.px);
