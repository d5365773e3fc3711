// Title: GLINTER in large bevelled letters over the pad tray, where the
// intro draws the four pads and lights them to its tune.
#include "pad_tray.h"
#include "pictures.h"

namespace art {

Canvas PaintTitle() {
  Canvas c(layout::kPanel);
  ScreenFrame(c);
  NightBackdrop(c, kScreenInside, 2, 12, 40, 3);

  const std::string word = "GLINTER";
  const int scale = 4;
  const int w = BigTextWidth(word, Font::kBold, scale, true);
  BigStyle style;
  style.fitted = true;  // the I's cell would read "GL INTER"
  style.face = pal::kSteel;
  style.face_from = 28;
  style.face_to = 12;
  style.light = pal::kIce[13];
  style.dark = pal::kSteel[5];
  style.depth = 3;
  const int h = BigTextHeight(word, Font::kBold, 3);
  BigText(c, 160 - w / 2, 47 + (36 - h) / 2, word, Font::kBold, scale, style,
          3);

  PadTray(c, layout::kTitlePadTop);

  TextCentred(c, 44, 275, 137, "a game of colour and memory", Font::kSmall,
              pal::kTextSoft);
  TextCentred(c, 44, 275, 147, "click to continue", Font::kSmall,
              pal::kTextDim);
  return c;
}

}  // namespace art
