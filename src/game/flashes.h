// The colour flashes of the game: the playback, the echo and the blink of
// a miss. Each draws on the game screen's pads and busy-waits on the tick
// count; none leaves the speaker on.
#pragma once

#include <cstdint>

// Called by GlinterGame for each step. Plays positions 1..Run of one
// player's Sequence (byte k is position k): each pad lit with its sound for
// Speed ticks (Sound as the setting holds it), then dark for Speed ticks.
// Bytes that are not colour codes are skipped. SBAddress is not used: the
// note goes to the chip's fixed ports.
void FlashColor(int Speed, const uint8_t* Sequence, int Run, int Sound,
                int SBAddress);

// Called by GlinterGame after each correct key: lights the pad of Color
// with its sound for Speed ticks (with the FM voice only while the note is
// struck, about 50 ms) and darkens it, with no pause after. Draws nothing
// for a code that is not a colour.
void FlashChosenColor(int Color, int Sound, int SBAddress, int Speed);

// Called by GlinterGame after the buzz of a miss: reloads the FM tone
// instrument on channel 1 (the buzz left its own there), then blinks the
// pad of Color, the colour that was due, four times in silence (two ticks
// lit, two dark).
void FlashRightColor(int Color);
