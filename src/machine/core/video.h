// Video BIOS and video memory: mode sets, the mode 13h frame and the DAC.
#pragma once

#include <cstdint>

#include "machine/core/machine_facts.h"

namespace pc {

// Sets video mode 0x13 (frame cleared to 0, BIOS default palette loaded) or
// mode 0x03 (text screen cleared to light grey on black, cursor home).
// Called by the shell's init/deinit.
void SetVideoMode(int mode);

// The mode set last (0x03 at power-on).
int VideoMode();

// The 64,000-byte mode 13h frame, pixel (x, y) at y * 320 + x. The game
// writes it directly, as it would at segment A000h. Always valid.
uint8_t* VideoMemory();

// Loads `count` DAC entries (6-bit R, G, B each) from `rgb`, starting at
// entry `first`. The whole picture changes colour at once.
void SetDacBlock(const uint8_t* rgb, int first, int count);

// The DAC as loaded now, 768 bytes of 6-bit components.
const uint8_t* DacTable();

// True when a VGA with a colour display is there to draw on (a window can
// be opened, or a headless script says "display yes").
bool DisplayPresent();

}  // namespace pc
