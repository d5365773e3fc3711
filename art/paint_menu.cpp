// Menu: the hub. Three wide buttons (play, instructions, high scores), a
// row of pads in the gap between the last two, and the tall QUIT button.
// The pressed pictures are the same buttons sunk, with their surround.
#include "pictures.h"

namespace art {

namespace {

// The buttons fill the pressed pictures' rectangles; each click area lies
// inside its button.
constexpr Rect kPlay{45, 62, 232, 83};
constexpr Rect kInstructions{45, 86, 232, 107};
constexpr Rect kHighScores{45, 134, 232, 155};
constexpr Rect kQuit{236, 62, 274, 155};

struct WideButton {
  Rect rect;
  const char* label;
  int pad;
};
constexpr WideButton kWide[3] = {{kPlay, "PLAY", 0},
                                 {kInstructions, "INSTRUCTIONS", 1},
                                 {kHighScores, "HIGH SCORES", 2}};

// The tall button with QUIT set vertically.
void QuitButtonArt(Canvas& c) {
  Button(c, kQuit, "", false);
  const char* letters = "QUIT";
  const int step = 18;
  const int top = kQuit.y1 + (kQuit.height() - 4 * step) / 2 + 3;
  for (int k = 0; k < 4; ++k)
    TextCentred(c, kQuit.x1, kQuit.x2, top + k * step, std::string(1, letters[k]),
                Font::kBold, pal::kTextWhite, pal::kShade[0]);
  PadGem(c, kQuit.x1 + (kQuit.width() - 7) / 2, kQuit.y1 + 6, 7, 3);
}

void MenuBody(Canvas& c) {
  ScreenFrame(c);
  NightBackdrop(c, kScreenInside, 3, 12, 25, 5);
  TitleBar(c, {44, 44, 275, 57}, "G L I N T E R");
  PadStripe(c, {44, 58, 275, 59});
  for (const WideButton& b : kWide) Button(c, b.rect, b.label, false, Font::kSmall, b.pad);
  QuitButtonArt(c);

  // Four pads in the gap, joined by a thin rail.
  HLine(c, 56, 221, 120, pal::kSteel[12]);
  HLine(c, 56, 221, 121, pal::kSteel[4]);
  for (int k = 0; k < 4; ++k) {
    const int x = 45 + (188 * (2 * k + 1)) / 8 - 9;
    Frame(c, {x - 1, 111, x + 18, 130}, pal::kShade[0]);
    PadGem(c, x, 112, 18, k);
  }
}

}  // namespace

Canvas PaintMenu() {
  Canvas c(240, 120, 40, 40);
  MenuBody(c);
  return c;
}

Canvas PaintMenuButtonPressed(int which) {
  const WideButton& b = kWide[which];
  Canvas menu(240, 120, 40, 40);
  MenuBody(menu);
  Button(menu, b.rect, b.label, true, Font::kSmall, b.pad);
  Canvas c(188, 22, b.rect.x1, b.rect.y1);
  for (int y = b.rect.y1; y <= b.rect.y2; ++y)
    for (int x = b.rect.x1; x <= b.rect.x2; ++x) c.Set(x, y, menu.At(x, y));
  return c;
}

}  // namespace art
