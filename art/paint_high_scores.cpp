// HighScore1 and HighScore2: the backgrounds of the two listings. The game
// writes six names and scores in 5x5 glyphs on the table's paper colour:
// names from column 68, scores ending at column 265, rows 90 to 149.
#include "pictures.h"

namespace art {

Canvas PaintHighScore(int listing) {
  Canvas c(layout::kPanel);
  ScreenFrame(c);
  NightBackdrop(c, kScreenInside, 3, 12, 24, listing == 1 ? 13 : 17);
  TitleBar(c, {44, 44, 275, 57}, listing == 1 ? "HIGH SCORES" : "HALL OF FAME");
  PadStripe(c, {44, 58, 275, 59});
  TextCentred(
      c, 44, 275, 63,
      listing == 1 ? "the best six games so far" : "legends of the pads",
      Font::kSmall, listing == 1 ? pal::kTextSoft : pal::kTextGold);
  Text(c, 68, 75, "NAME", Font::kSmall, pal::kTextIce);
  Text(c, 266 - TextWidth("SCORE", Font::kSmall), 75, "SCORE", Font::kSmall,
       pal::kTextIce);

  // The table: the paper, thin rules between the lines, and the places.
  Well(c, {60, 84, 271, 155}, pal::kOptionUnlit);
  for (int k = 1; k < 6; ++k) {
    const int y = 90 + 11 * k - 3;
    for (int x = 64; x <= 267; x += 2) c.Set(x, y, pal::kAzure[6]);
  }
  for (int k = 0; k < 6; ++k)
    Text(c, 50, 87 + 11 * k, std::to_string(k + 1), Font::kNarrow,
         k == 0 ? pal::kTextGold : pal::kTextSoft, kNoShadow);
  return c;
}

}  // namespace art
