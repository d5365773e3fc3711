// setvgapalette and FadePalette: loading the DAC and the splash's fade.
#include "gfx/palette.h"
#include "machine/core/video.h"
#include "platform/platform.h"

// The video BIOS block load: all 256 entries from index 0 at once.
void setvgapalette(const uint8_t* p) { pc::SetDacBlock(p, 0, 256); }

// Every component falls by one a tick on its own, so weak components go
// black first. 63 steps reach black; the 64th loads the black table again.
void FadePalette(uint8_t* palette) {
  for (int step = 0; step < 64; ++step) {
    for (int k = 0; k < 768; ++k) {
      if (palette[k] != 0) --palette[k];
    }
    Delay(1);
    setvgapalette(palette);
  }
}
