// The palette the video BIOS loads with mode 13h.
#pragma once

#include <cstdint>

#include "machine/core/machine_facts.h"

namespace pc {

// 256 entries of 6-bit R, G, B: the 16 text colours, a 16-step grey ramp,
// then nine 24-hue rings (three intensities by three saturations) and 8
// black entries, the layout of the IBM VGA BIOS table.
const uint8_t* DefaultVgaPalette();

// The 16 standard CGA/EGA/VGA text colours, 6-bit R, G, B.
extern const uint8_t kTextPalette[16][3];

}  // namespace pc
