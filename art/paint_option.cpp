// Option: the settings and the way into a game. Sockets for the setting
// buttons the game draws (players, pace, sound), START and MENU buttons
// over their click areas, and a line of help in the middle.
#include <string>

#include "pictures.h"

namespace art {

namespace {

namespace oa = option_areas;

// The widget tiles the game draws into the sockets.
constexpr Rect Tile(int left, int top, int side) {
  return RectOf({left, top, side, side});
}

using namespace layout;
constexpr Rect kPlayerTiles[2] = {
    Tile(kPlayerButtonLefts[0], kPlayerButtonTop, kValueButtonSide),
    Tile(kPlayerButtonLefts[1], kPlayerButtonTop, kValueButtonSide)};
constexpr Rect kPaceTiles[3] = {
    Tile(kPaceButtonLefts[0], kPaceButtonTop, kValueButtonSide),
    Tile(kPaceButtonLefts[1], kPaceButtonTop, kValueButtonSide),
    Tile(kPaceButtonLefts[2], kPaceButtonTop, kValueButtonSide)};
constexpr Rect kSoundTiles[3] = {
    Tile(kSoundButtonLefts[0], kSoundButtonTop, kSoundButtonSide),
    Tile(kSoundButtonLefts[1], kSoundButtonTop, kSoundButtonSide),
    Tile(kSoundButtonLefts[2], kSoundButtonTop, kSoundButtonSide)};

}  // namespace

Canvas PaintOption() {
  Canvas c(layout::kPanel);
  ScreenFrame(c);
  NightBackdrop(c, kScreenInside, 3, 12, 20, 9);

  // Heading and the players row.
  TitleBar(c, {44, 44, 163, 59}, "OPTIONS", Font::kTall);
  Panel(c, {167, 45, 274, 66});
  Text(c, 172, 52, "PLAYERS", Font::kSmall, pal::kTextWhite);
  for (const Rect& t : kPlayerTiles) Socket(c, t);
  PadStripe(c, {44, 61, 163, 62});

  // Help.
  const char* help[] = {"Click a button to choose.", "Pace 1 is the quickest.",
                        "START plays, MENU goes back."};
  for (int k = 0; k < 3; ++k)
    TextCentred(c, 44, 275, 72 + 10 * k, help[k], Font::kSmall,
                k == 2 ? pal::kTextIce : pal::kTextSoft);

  // Pace.
  Panel(c, {46, 110, 113, 155});
  TextCentred(c, 48, 111, 115, "PACE", Font::kSmall, pal::kTextWhite);
  Text(c, 51, 127, "fast", Font::kNarrow, pal::kTextDim, kNoShadow);
  Text(c, 86, 127, "slow", Font::kNarrow, pal::kTextDim, kNoShadow);
  for (const Rect& t : kPaceTiles) Socket(c, t);

  // Sound: three indicators, each named.
  Panel(c, {144, 100, 214, 138});
  TextCentred(c, 146, 212, 103, "SOUND", Font::kSmall, pal::kTextWhite);
  const char* names[3] = {"PC", "OFF", "FM"};
  for (int k = 0; k < 3; ++k) {
    const Rect& t = kSoundTiles[k];
    TextCentred(c, t.x1 - 6, t.x2 + 6, 111, names[k], Font::kNarrow,
                pal::kTextIce, kNoShadow);
    Socket(c, t);
  }

  // The keys of play: one per pad.
  Panel(c, {218, 100, 274, 138});
  TextCentred(c, 220, 272, 103, "KEYS", Font::kSmall, pal::kTextWhite);
  for (int k = 0; k < 4; ++k) {
    PadGem(c, 223 + 12 * k, 114, 9, k);
    TextCentred(c, 223 + 12 * k, 231 + 12 * k, 124, std::to_string(k + 1),
                Font::kNarrow, pal::kTextSoft, kNoShadow);
  }

  // The areas are only 11 rows high: the buttons stand one pixel proud of
  // them all round to hold their labels.
  Button(c, ButtonRect(oa::kStart).Grow(1), "START", false, Font::kNarrow);
  Button(c, ButtonRect(oa::kExit).Grow(1), "MENU", false, Font::kNarrow);
  return c;
}

}  // namespace art
