// Where the pictures and widgets stand on the 320x200 mode 13h screen, in
// pixels (columns from the left, rows from the top). The drawing routines,
// the game, the high scores, the art builder (which paints the sockets and
// wells the widgets land in) and the tests all take their places from here.
// Click areas, in mouse units, are in hit_areas.h beside this file.
#pragma once

namespace layout {

// A rectangle of whole pixels.
struct PixelBox {
  int left, top, width, height;
  constexpr int right() const { return left + width - 1; }
  constexpr int bottom() const { return top + height - 1; }
  // The first row below the box, where a row-by-row drawing stops.
  constexpr int end_row() const { return top + height; }
};

// ---- Whole pictures
// -----------------------------------------------------------

// The 240x120 panel in the middle of the screen that the title, author,
// menu, options, game, high-score and instruction pictures fill.
constexpr PixelBox kPanel{40, 40, 240, 120};

// The strip across the middle of the game screen's pads that the player
// prompts, the quit prompt, the name entry and game over take.
constexpr PixelBox kPromptStrip{66, 52, 188, 35};

// The company splash band of the intro, the screen's full width.
constexpr PixelBox kSplashBand{0, 65, 320, 70};

// ---- Pads
// ---------------------------------------------------------------------

// The 41x41 pads, blue, red, yellow and green from left to right.
constexpr int kPadSide = 41;
constexpr int kPadColumns[4] = {49, 108, 168, 229};
constexpr int kGamePadTop = 49;   // the game screen
constexpr int kTitlePadTop = 90;  // the title screen

// The three gaps between the pads, as wide as the grey bar that fills
// them over the prompt strip's rows.
constexpr int kGapWidth = 20;
constexpr int kGapColumns[3] = {89, 149, 209};

// ---- Game-screen widgets
// ------------------------------------------------------

// The round numerals I, II, III, 9x9 each, down the left.
constexpr int kRoundLeft = 55;
constexpr int kRoundSide = 9;
constexpr int kRoundTops[3] = {109, 125, 141};

// The player plates, 46 wide and 9 rows, player 1 above player 2.
constexpr int kPlayerPlateLeft = 185;
constexpr int kPlayerPlateWidth = 46;
constexpr int kPlayerPlateRows = 9;
constexpr int kPlayerPlateTops[2] = {99, 128};

// The status word (PAUSE, WAIT, READY).
constexpr PixelBox kStatus{106, 102, 26, 7};

// The run counter: two 12x12 digits.
constexpr int kRunSide = 12;
constexpr int kRunTop = 137;
constexpr int kRunTensLeft = 104;
constexpr int kRunUnitsLeft = 119;

// The scores: 7x7 digits 8 columns apart, ten-thousands first, then the two
// fixed zeros; player 1's row above player 2's.
constexpr int kScoreDigitSide = 7;
constexpr int kScorePitch = 8;
constexpr int kScoreFirstLeft = 209;
constexpr int kScoreTops[2] = {114, 144};

// ---- Menu
// -----------------------------------------------------------------------

// The pressed pictures of the three wide buttons, and the tall Quit button.
constexpr PixelBox kPlayButton{45, 62, 188, 22};
constexpr PixelBox kInstructionsButton{45, 86, 188, 22};
constexpr PixelBox kHighScoresButton{45, 134, 188, 22};
constexpr PixelBox kQuitButton{236, 62, 39, 94};

// ---- Options
// ------------------------------------------------------------------

// The value buttons (players and pace) are 12x12, the sound buttons 11x11.
constexpr int kValueButtonSide = 12;
constexpr int kSoundButtonSide = 11;
constexpr int kPlayerButtonTop = 50;
constexpr int kPlayerButtonLefts[2] = {235, 258};  // 1, 2 players
constexpr int kPaceButtonTop = 141;
constexpr int kPaceButtonLefts[3] = {54, 74, 94};  // fast, middle, slow
constexpr int kSoundButtonTop = 123;
constexpr int kSoundButtonLefts[3] = {152, 174, 196};  // speaker, quiet, FM

// ---- High scores
// --------------------------------------------------------------

// The name entry's first glyph cell, on the name-entry picture.
constexpr int kNameEntryLeft = 138;
constexpr int kNameEntryTop = 75;

// The listings: six lines from kListingTop, 11 rows apart; names from
// kListingNameLeft, a score's units glyph at kListingUnitsLeft (its two
// fixed zeros follow).
constexpr int kListingTop = 90;
constexpr int kListingPitch = 11;
constexpr int kListingNameLeft = 68;
constexpr int kListingUnitsLeft = 249;

}  // namespace layout
