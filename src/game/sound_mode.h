// The game's sound modes, as the Sound setting holds them.
#pragma once

constexpr int kSoundSpeaker = 1;
constexpr int kSoundQuiet = 2;
constexpr int kSoundFm = 3;

// The mode a flash plays in (FlashColor, FlashChosenColor). Any other value (only an altered settings
// file could bring one) plays as quiet: the DOS flashes drew the lit tile
// and nothing more for it, leaving the pad lit for the rest of the game.
constexpr int FlashSoundMode(int Sound) {
  return Sound == kSoundSpeaker || Sound == kSoundFm ? Sound : kSoundQuiet;
}
