#include "game/user_input.h"

#include "game/color_pads.h"
#include "gfx/screen_pictures.h"
#include "gfx/widgets.h"
#include "platform/platform.h"
#include "platform/resources.h"

namespace {

// Scan codes: keys are told apart by position, so Shift changes nothing.
// The keys 1 to 4 of the main row are the colour codes 2 to 5 themselves;
// the keypad digits have other codes and are not colours.
constexpr int kEscScan = 1;
constexpr int kYScan = 21;
constexpr int kNScan = 49;

// An answer that never leaves UserInput: the player refused to quit.
constexpr int kQuitRefused = 6;

}  // namespace

int UserInput() {
  int Choice = 0;
  do {
    // Keys typed during the playback or the echo are dropped: every
    // answer must be typed after the game is ready for it.
    while (GetKey() != 0) {
    }
    int key;
    do {
      key = GetKey();
    } while (key < kEscScan || key > kGreen);
    if (key != kEscScan) return key;

    DisplayPrompt(QuitPrompt);
    int EndGame;
    do {
      EndGame = GetKey();
    } while (EndGame != kYScan && EndGame != kNScan);
    Choice = EndGame == kYScan ? 1 : kQuitRefused;
    // Also after a Y, though the game then ends: the game's own order.
    DisplayGreyBar();
    DisplayDarkPads();
  } while (Choice != 1);
  return 1;
}
