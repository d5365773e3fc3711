// F-OPTION: the button rows of the options screen, one lit button per
// setting. Every call draws the whole row, so exactly one button is lit.
#include "gfx/option_widgets.h"

#include "gfx/pair_lines.h"
#include "gfx/pair_tile.h"
#include "gfx/screen_layout.h"
#include "gfx/tiles.h"

using namespace layout;

void DisplayPlayer(int Players) {
  if (Players != 1 && Players != 2) return;
  gfx::DrawPairTile(ReadPlayerLine, Players == 1 ? OneOn : OneOff,
                    kPlayerButtonLefts[0], kPlayerButtonTop, kValueButtonSide);
  gfx::DrawPairTile(ReadPlayerLine, Players == 2 ? TwoOn : TwoOff,
                    kPlayerButtonLefts[1], kPlayerButtonTop, kValueButtonSide);
}

// The pace buttons show the digits 1, 2 and 3 for the speeds 3, 6 and 9.
void DisplaySpeed(int Speed) {
  if (Speed != 3 && Speed != 6 && Speed != 9) return;
  gfx::DrawPairTile(ReadSpeedLine, Speed == 3 ? OneOn : OneOff,
                    kPaceButtonLefts[0], kPaceButtonTop, kValueButtonSide);
  gfx::DrawPairTile(ReadSpeedLine, Speed == 6 ? TwoOn : TwoOff,
                    kPaceButtonLefts[1], kPaceButtonTop, kValueButtonSide);
  gfx::DrawPairTile(ReadSpeedLine, Speed == 9 ? ThreeOn : ThreeOff,
                    kPaceButtonLefts[2], kPaceButtonTop, kValueButtonSide);
}

// Speaker, quiet, FM voice. The FM button lights for 3 whether or not a
// chip answered; the options screen decides whether 3 can be chosen.
void DisplaySound(int Sound) {
  if (Sound < 1 || Sound > 3) return;
  gfx::DrawPairTile(ReadSoundLine, Sound == 1 ? PCSoundOn : PCSoundOff,
                    kSoundButtonLefts[0], kSoundButtonTop, kSoundButtonSide);
  gfx::DrawPairTile(ReadSoundLine, Sound == 2 ? QuietOn : QuietOff,
                    kSoundButtonLefts[1], kSoundButtonTop, kSoundButtonSide);
  gfx::DrawPairTile(ReadSoundLine, Sound == 3 ? SBOneOn : SBOneOff,
                    kSoundButtonLefts[2], kSoundButtonTop, kSoundButtonSide);
}
