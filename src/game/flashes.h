// The colour flashes of the game.
#pragma once

#include <cstdint>

// Plays positions 1..Run of the sequence Player (byte k = position k).
void FlashColor(int Speed, const uint8_t* Player, int Run, int Sound,
                int SBAddress);
// Echoes a correct key.
void FlashChosenColor(int Color, int Sound, int SBAddress, int Speed);
// Blinks the colour that was due, four times, silently.
void FlashRightColor(int Color);
