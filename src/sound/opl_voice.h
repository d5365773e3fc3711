// The OPL2 FM voice on channel 1 (FOUND388, SB1INIT, SB-ONE).
#pragma once

#include <cstdint>

// Channel 1 of the game is the chip's voice 0.
constexpr uint8_t kChannelOneVoice = 0;

// The high frequency byte of every note and of the buzz, key bit aside:
// block 4 and F-number bits 8..9 = 01, so with the low byte the F-number is
// 256 + that byte.
constexpr uint8_t kBlock4FrequencyHigh1 = 0x11;

// Probes the chip at the card's index port with its timer test and writes
// the two console lines. 1 when it answered, else 0.
int SBFound();

// Loads the tone instrument into channel 1 (ten register writes, 1 ms
// busy pause after each port write).
void SBChannelOneInit();

// Strikes one note: F-number 256 + (note & 0xFF) in block 4, key on about
// 20 ms; returns after about 50 ms with the key off.
void SBOne(int note);
