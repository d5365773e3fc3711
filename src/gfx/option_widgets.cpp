// F-OPTION: the button rows of the options screen, one lit button per
// setting. Every call draws the whole row, so exactly one button is lit.
#include "gfx/option_widgets.h"

#include <cstdint>

#include "gfx/pair_lines.h"
#include "gfx/tiles.h"
#include "machine/machine_facts.h"
#include "machine/video.h"

namespace {

using RowDecoder = int (*)(uint8_t* p, int loop, ImageData PCX);

// The value buttons are 12 x 12, the sound buttons 11 x 11.
constexpr int kValueButtonRows = 12;
constexpr int kSoundButtonRows = 11;

constexpr int kPlayerTop = 50;
constexpr int kSpeedTop = 141;
constexpr int kSoundTop = 123;

void DrawButton(const ImageData& tile, int left, int top, int rows,
                RowDecoder decode) {
  uint8_t* const screen = pc::VideoMemory();
  int loop = 0;
  for (int row = top; row < top + rows; ++row) {
    loop = decode(screen + row * pc::kScreenWidth + left, loop, tile);
  }
}

}  // namespace

void DisplayPlayer(int Player) {
  if (Player != 1 && Player != 2) return;
  DrawButton(Player == 1 ? OneOn : OneOff, 235, kPlayerTop, kValueButtonRows,
             ReadPlayerLine);
  DrawButton(Player == 2 ? TwoOn : TwoOff, 258, kPlayerTop, kValueButtonRows,
             ReadPlayerLine);
}

// The pace buttons show the digits 1, 2 and 3 for the speeds 3, 6 and 9.
void DisplaySpeed(int Speed) {
  if (Speed != 3 && Speed != 6 && Speed != 9) return;
  DrawButton(Speed == 3 ? OneOn : OneOff, 54, kSpeedTop, kValueButtonRows,
             ReadSpeedLine);
  DrawButton(Speed == 6 ? TwoOn : TwoOff, 74, kSpeedTop, kValueButtonRows,
             ReadSpeedLine);
  DrawButton(Speed == 9 ? ThreeOn : ThreeOff, 94, kSpeedTop, kValueButtonRows,
             ReadSpeedLine);
}

// Speaker, quiet, FM voice. The FM button lights for 3 whether or not a
// chip answered; the options screen decides whether 3 can be chosen.
void DisplaySound(int Sound) {
  if (Sound < 1 || Sound > 3) return;
  DrawButton(Sound == 1 ? PCSoundOn : PCSoundOff, 152, kSoundTop,
             kSoundButtonRows, ReadSoundLine);
  DrawButton(Sound == 2 ? QuietOn : QuietOff, 174, kSoundTop, kSoundButtonRows,
             ReadSoundLine);
  DrawButton(Sound == 3 ? SBOneOn : SBOneOff, 196, kSoundTop, kSoundButtonRows,
             ReadSoundLine);
}
