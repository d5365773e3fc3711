// Menu: the hub. Three wide buttons (play, instructions, high scores), a
// row of pads in the gap between the last two, and the tall QUIT button.
// The pressed pictures are the same buttons sunk, with their surround.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gfx/tiles.h"
#include "pictures.h"

namespace art {

namespace {

// The buttons fill the pressed pictures' rectangles; each click area lies
// inside its button.
constexpr Rect kPlay = RectOf(layout::kPlayButton);
constexpr Rect kInstructions = RectOf(layout::kInstructionsButton);
constexpr Rect kHighScores = RectOf(layout::kHighScoresButton);
constexpr Rect kQuit = RectOf(layout::kQuitButton);

struct WideButton {
  Rect rect;
  const char* label;
  int pad;
};
constexpr WideButton kWide[3] = {{kPlay, "PLAY", 0},
                                 {kInstructions, "INSTRUCTIONS", 1},
                                 {kHighScores, "HIGH SCORES", 2}};

// The tall QUIT button raised: the game's pressed QuitButton tile lifted
// back out, its face and letters one pixel up and left, its bevel lit
// from the top left.
void QuitButtonArt(Canvas& c) {
  const int w = kQuit.width(), h = kQuit.height();
  std::vector<uint8_t> pressed;
  for (int i = 0; i + 1 < QuitButton.size; i += 2)
    pressed.insert(pressed.end(), QuitButton.bytes[i], QuitButton.bytes[i + 1]);
  if (pressed.size() < static_cast<size_t>(w * h)) {
    std::fprintf(stderr, "art: the QuitButton tile is short\n");
    std::exit(1);
  }
  ButtonBevel(c, kQuit, false);
  const Rect face = kQuit.Inset(3);
  for (int y = face.y1; y <= face.y2; ++y)
    for (int x = face.x1; x <= face.x2; ++x) {
      const int sx = x + 1 - kQuit.x1, sy = y + 1 - kQuit.y1;
      if (face.Contains(x + 1, y + 1))
        c.Set(x, y, pressed[static_cast<size_t>(sy * w + sx)]);
    }
}

void MenuBody(Canvas& c) {
  ScreenFrame(c);
  NightBackdrop(c, kScreenInside, 3, 12, 25, 5);
  TitleBar(c, {44, 44, 275, 57}, "G L I N T E R");
  PadStripe(c, {44, 58, 275, 59});
  for (const WideButton& b : kWide)
    Button(c, b.rect, b.label, false, Font::kBold, b.pad);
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
  Canvas c(layout::kPanel);
  MenuBody(c);
  return c;
}

Canvas PaintMenuButtonPressed(int which) {
  const WideButton& b = kWide[which];
  Canvas menu(layout::kPanel);
  MenuBody(menu);
  Button(menu, b.rect, b.label, true, Font::kBold, b.pad);
  Canvas c(b.rect.width(), b.rect.height(), b.rect.x1, b.rect.y1);
  for (int y = b.rect.y1; y <= b.rect.y2; ++y)
    for (int x = b.rect.x1; x <= b.rect.x2; ++x) c.Set(x, y, menu.At(x, y));
  return c;
}

}  // namespace art
