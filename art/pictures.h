// The painters: one function per picture of GLINTER.DAT, each returning
// the picture at its place on the screen (see canvas.h for the look).
#pragma once

#include "canvas.h"

namespace art {

Canvas PaintVelScreen();
Canvas PaintBackGround();
Canvas PaintTitle();
Canvas PaintAuthor();
Canvas PaintMenu();
// The wide menu buttons pressed: 0 Play, 1 Instructions, 2 High scores.
Canvas PaintMenuButtonPressed(int which);
Canvas PaintOption();
Canvas PaintMainScreen();
Canvas PaintPlayerPrompt(int player);
Canvas PaintQuitPrompt();
Canvas PaintGameOver();
Canvas PaintPlayerHighScore(int player);
// Listing 1 (the game's table) or 2 (the hall of fame).
Canvas PaintHighScore(int listing);
// Instruction page 1..15.
Canvas PaintInstructionPage(int page);
// The three blocks the game reads past: small valid images.
Canvas PaintSpare(int which);

// Where the splash's nine twinkles sit (left column, top row on the
// screen), in the order the shine tiles are named.
struct ShineSpot {
  const char* prefix;  // "C_", "S_", ...
  int left, top;
};
extern const ShineSpot kShineSpots[8];
// The E tiles also twinkle here, so the splash repeats the first E spot's
// pixels at this one.
constexpr ShineSpot kSecondESpot{"E_", 123, 89};

}  // namespace art
