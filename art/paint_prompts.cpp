// The prompts that lie across the middle of the pads: whose turn it is,
// the quit question, game over, and the name entry of a new high score.
#include "pictures.h"

namespace art {

namespace {

// The common card: a bevelled slate plate, with the pad stripe on top
// unless the card needs the room.
Canvas Card(bool stripe = true) {
  Canvas c(layout::kPromptStrip);
  const Rect r = kPromptRect;
  Gradient(c, r.Inset(3), pal::kSlate, 4, 0);
  Frame(c, r, pal::kBlack);
  Bevel(c, r.Inset(1), pal::kSteel[25], pal::kSteel[6]);
  Frame(c, r.Inset(2), pal::kShade[0]);
  if (stripe) PadStripe(c, {r.x1 + 3, r.y1 + 3, r.x2 - 3, r.y1 + 3});
  return c;
}

}  // namespace

Canvas PaintPlayerPrompt(int player) {
  Canvas c = Card();
  const std::string who = "PLAYER " + std::to_string(player);
  TextCentred(c, 66, 253, 56, who, Font::kBold, pal::kTextWhite);
  TextCentred(c, 66, 253, 74, "click when ready", Font::kSmall, pal::kTextIce);
  PadGem(c, 76, 61, 9, player == 1 ? 0 : 3, true);
  PadGem(c, 234, 61, 9, player == 1 ? 0 : 3, true);
  return c;
}

Canvas PaintQuitPrompt() {
  Canvas c = Card();
  TextCentred(c, 66, 253, 55, "QUIT THIS GAME?", Font::kBold, pal::kTextWhite);
  TextCentred(c, 66, 253, 70, "Y / N", Font::kBold, pal::kTextGold);
  return c;
}

Canvas PaintGameOver() {
  Canvas c = Card();
  TextCentred(c, 66, 253, 56, "GAME OVER", Font::kBold, pal::kTextGold);
  TextCentred(c, 66, 253, 74, "click to continue", Font::kSmall, pal::kTextIce);
  return c;
}

Canvas PaintPlayerHighScore(int player) {
  Canvas c = Card(false);
  const std::string head = "PLAYER " + std::to_string(player) + ": HIGH SCORE!";
  // Clear rows between the two lines, the second just above the well.
  TextCentred(c, 66, 253, 55, head, Font::kSmall, pal::kTextGold);
  TextCentred(c, 66, 253, 63, "TYPE A NAME AND PRESS ENTER", Font::kNarrow,
              pal::kTextSoft, kNoShadow);
  // The name cells: 16 glyphs of 5 pixels, 6 apart, from the name entry's
  // first cell (column 138, row 75), on the glyph paper colour.
  Text(c, 100, 74, "NAME", Font::kSmall, pal::kTextWhite);
  Well(c, {134, 73, 236, 81}, pal::kOptionUnlit);
  return c;
}

}  // namespace art
