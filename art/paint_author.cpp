// Author: the credits page after the title.
#include "pictures.h"

namespace art {

// Painted from back to front: the frame and night sky first, then the bar, the stripe and the
// lettering over them.
Canvas PaintAuthor() {
  Canvas c(layout::kPanel);
  ScreenFrame(c);
  NightBackdrop(c, kScreenInside, 2, 12, 30, 11);
  TitleBar(c, {44, 44, 275, 57}, "A VELMORA production");
  PadStripe(c, {44, 58, 275, 59});

  BigStyle style;
  style.face_from = 28;
  style.face_to = 12;
  style.light = pal::kIce[13];
  style.dark = pal::kSteel[5];
  const int w = BigTextWidth("GLINTER", Font::kBold, 3);
  // Centred on column 160 by the width measured above, so the word, font and scale must be the
  // same in both calls.
  BigText(c, 160 - w / 2, 66, "GLINTER", Font::kBold, 3, style, 3);
  TextCentred(c, 44, 275, 100, "version 2.1", Font::kSmall, pal::kTextGold);

  TextCentred(c, 44, 275, 111, "Watch the chain of colours,", Font::kSmall,
              pal::kTextSoft);
  TextCentred(c, 44, 275, 121, "then play it back again.", Font::kSmall,
              pal::kTextSoft);
  // The rule stops 16 columns short of the panel's edge on either side.
  HLine(c, 60, 259, 131, pal::kSlate[3]);
  TextCentred(c, 44, 275, 135, "\u00a9 2026 VELMORA", Font::kSmall,
              pal::kTextDim);
  TextCentred(c, 44, 275, 146, "click to continue", Font::kSmall,
              pal::kTextIce);
  return c;
}

}  // namespace art
