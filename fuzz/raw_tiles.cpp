// Fuzzes the raw tiles: the 41x41 pads, the 7-pixel rows of the logo's
// shine and the 5x5 glyphs, at their places and at the frame's edge: no
// read past a tile however short, no write past the frame.
#include <cstdint>
#include <vector>

#include "fuzz_machine.h"
#include "gfx/pcx.h"
#include "scores/glyphs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine();
  if (size < 1) return 0;
  const uint8_t selector = data[0];
  const std::vector<uint8_t> tile(data + 1, data + size);
  const ImageData image{tile.data(), static_cast<int>(tile.size())};
  uint8_t* const frame = pc::TheMachine().frame();
  switch (selector % 3) {
    case 0:
      DisplayPCX(image, 229, 159);
      DisplayPCX(image, 279, 159);  // its last rows fall below the frame
      break;
    case 1: {
      int loop = 0;
      for (int row = 180; row < 200; ++row) {
        loop = ReadShineLine(frame + row * 320 + 313, loop, image);
      }
      break;
    }
    case 2:
      DrawGlyph(68, 90, image);
      DrawGlyph(300, 194, image);
      break;
  }
  return 0;
}
