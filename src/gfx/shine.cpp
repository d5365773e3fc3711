// The logo shine: nine letters of the company logo twinkle one after
// another, twice over, while the splash is on screen.
#include "gfx/shine.h"

#include <cstdint>

#include "gfx/pcx.h"
#include "gfx/tiles.h"
#include "machine/core/machine_facts.h"
#include "machine/core/video.h"
#include "platform/platform.h"

namespace {

// A shine tile is stored 7 x 7, but only its first 6 rows reach the
// screen: the large sparkle's bottom tip is never drawn.
constexpr int kShineRowsDrawn = 6;

struct TwinkleSpot {
  const ImageData* none;   // ..._Shine1: the splash's own pixels
  const ImageData* small;  // ..._Shine2
  const ImageData* large;  // ..._Shine3
  int left;
  int top;
  // The first frame follows the previous twinkle's last frame without a
  // tick in between.
  bool starts_at_once;
};

// One pass, in order. The E tiles serve two spots.
constexpr TwinkleSpot kTwinkles[] = {
    {&C_Shine1, &C_Shine2, &C_Shine3, 7, 84, false},
    {&S_Shine1, &S_Shine2, &S_Shine3, 243, 89, true},
    {&E_Shine1, &E_Shine2, &E_Shine3, 75, 63, false},
    {&I_Shine1, &I_Shine2, &I_Shine3, 178, 85, false},
    {&L_Shine1, &L_Shine2, &L_Shine3, 69, 84, false},
    {&O_Shine1, &O_Shine2, &O_Shine3, 134, 83, false},
    {&E_Shine1, &E_Shine2, &E_Shine3, 123, 89, false},
    {&A_Shine1, &A_Shine2, &A_Shine3, 203, 63, true},
    {&N_Shine1, &N_Shine2, &N_Shine3, 159, 63, false},
};

constexpr int kPasses = 2;

void DrawShineFrame(const ImageData& tile, int left, int top) {
  uint8_t* const screen = pc::VideoMemory();
  int loop = 0;
  for (int row = top; row < top + kShineRowsDrawn; ++row) {
    loop = ReadShineLine(screen + row * pc::kScreenWidth + left, loop, tile);
  }
}

}  // namespace

void VelmoraShine() {
  for (int pass = 0; pass < kPasses; ++pass) {
    for (const TwinkleSpot& spot : kTwinkles) {
      // Grow, full, shrink, gone.
      const ImageData* const frames[] = {spot.small, spot.large, spot.small,
                                         spot.none};
      bool first = true;
      for (const ImageData* frame : frames) {
        if (!(first && spot.starts_at_once)) Delay(1);
        first = false;
        DrawShineFrame(*frame, spot.left, spot.top);
      }
    }
  }
}
