// GreyBar: the 20-pixel strip that fills each gap between the pads on the
// game screen. Every row is black, a dark edge, the grey middle, a white
// edge and black again; MainScreen shows the same pixels in the gaps, so
// drawing the bar restores the background there.
#include "gfx/tiles.h"
#include "gfx/tiles/palette_ramps.h"
#include "gfx/tiles/tile_art.h"

namespace {

using tile_art::Pixels;

// Runs of one row, left to right: (count, colour).
constexpr uint8_t kRowRuns[5][2] = {{3, pal::kBlack},
                                    {2, pal::kBarDark},
                                    {9, pal::kBarMiddle},
                                    {2, pal::kWhite},
                                    {4, pal::kBlack}};

// 36 rows are stored; DisplayGreyBar draws 35 of them.
constexpr Pixels<20, 36> PaintGreyBar() {
  Pixels<20, 36> bar;
  for (int r = 0; r < 36; ++r) {
    int c = 0;
    for (const auto& run : kRowRuns) {
      for (int k = 0; k < run[0]; ++k) bar.at(r, c++) = run[1];
    }
    tile_art::Require(c == 20, "grey bar row is 20 pixels");
  }
  return bar;
}

constexpr auto kGreyBarPixels = PaintGreyBar();
constexpr auto& kGreyBarPairs = tile_art::kPairsOf<kGreyBarPixels>;
static_assert(kGreyBarPairs.size() == 360);
static_assert(kGreyBarPairs[0] == 3 && kGreyBarPairs[5] == 159 &&
              kGreyBarPairs[358] == 4 && kGreyBarPairs[359] == 0);

}  // namespace

const ImageData GreyBar = tile_art::View(kGreyBarPairs);
