#include "game/color_pads.h"

#include "gfx/pcx.h"
#include "gfx/tiles.h"

namespace {

// Pointers, not copies: the tiles are constants of another file, and a copy
// taken during static initialisation could see them still empty.
const ColorPad kPads[] = {
    {&BlueOn, &BlueOff, 49},
    {&RedOn, &RedOff, 108},
    {&YellowOn, &YellowOff, 168},
    {&GreenOn, &GreenOff, 229},
};

}  // namespace

const ColorPad* FindColorPad(int Color) {
  if (Color < kBlue || Color > kGreen) return nullptr;
  return &kPads[Color - kBlue];
}

void DisplayPadLit(int Color) {
  if (const ColorPad* pad = FindColorPad(Color)) {
    DisplayPCX(*pad->lit, pad->column, kPadTopRow);
  }
}

void DisplayPadDark(int Color) {
  if (const ColorPad* pad = FindColorPad(Color)) {
    DisplayPCX(*pad->dark, pad->column, kPadTopRow);
  }
}

void DisplayDarkPads() {
  for (int Color = kBlue; Color <= kGreen; ++Color) DisplayPadDark(Color);
}
