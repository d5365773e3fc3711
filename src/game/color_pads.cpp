#include "game/color_pads.h"

#include "gfx/pcx.h"
#include "gfx/screen_layout.h"
#include "gfx/tiles.h"

namespace {

// Pointers, not copies: the tiles are constants of another file, and a copy
// taken during static initialisation could see them still empty.
const ColorPad kPads[] = {
    {&BlueOn, &BlueOff, layout::kPadColumns[0]},
    {&RedOn, &RedOff, layout::kPadColumns[1]},
    {&YellowOn, &YellowOff, layout::kPadColumns[2]},
    {&GreenOn, &GreenOff, layout::kPadColumns[3]},
};

}  // namespace

const ColorPad* FindColorPad(int Color) {
  if (Color < kBlue || Color > kGreen) return nullptr;
  return &kPads[Color - kBlue];
}

void DisplayPadLit(int Color) {
  if (const ColorPad* pad = FindColorPad(Color)) {
    DisplayPCX(*pad->lit, pad->column, layout::kGamePadTop);
  }
}

void DisplayPadDark(int Color) {
  if (const ColorPad* pad = FindColorPad(Color)) {
    DisplayPCX(*pad->dark, pad->column, layout::kGamePadTop);
  }
}

void DisplayDarkPads() {
  for (int Color = kBlue; Color <= kGreen; ++Color) DisplayPadDark(Color);
}
