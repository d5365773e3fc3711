// Loading palettes and the fade to black.
#pragma once

#include <cstdint>

// Loads the 256 entries of p (6-bit R, G, B) into the DAC in one block.
void setvgapalette(const uint8_t* p);

// 64 steps of one tick: every non-zero byte of palette drops by 1, then
// Delay(1), then the table is loaded. Leaves palette all zero.
void FadePalette(uint8_t* palette);
