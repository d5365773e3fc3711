// The sound mode a flash plays in, from the Sound setting (the modes are
// the setting's values, platform/setting_values.h).
#pragma once

#include "platform/setting_values.h"

// The mode a flash plays in (FlashColor, FlashChosenColor). Any other value
// (only an altered settings file could bring one) plays as quiet: the DOS
// flashes drew the lit tile and nothing more for it, leaving the pad lit for
// the rest of the game.
constexpr int FlashSoundMode(int Sound) {
  return Sound == kSoundSpeaker || Sound == kSoundFm ? Sound : kSoundQuiet;
}
