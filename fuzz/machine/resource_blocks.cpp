// Fuzzes the picture decoders with arbitrary blocks, at every rectangle the
// game draws: no read past the data, no write past the frame (the
// sanitizers watch), whatever the bytes say.
#include <cstdint>
#include <vector>

#include "../fuzz_machine.h"
#include "gfx/pair_lines.h"
#include "gfx/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine();
  if (size < 1) return 0;
  const uint8_t selector = data[0];
  // A copy of exactly the block's size, so the sanitizer sees any overrun.
  std::vector<uint8_t> block(data + 1, data + size);
  const ImageData image{block.data(), static_cast<int>(block.size())};
  switch (selector % 6) {
    case 0: DisplayBackGround(image); break;
    case 1: DisplayPCX2(image, 65, 135, 0, 320); break;
    case 2: DisplayPCX2(image, 40, 160, 40, 240); break;
    case 3: DisplayPCX2(image, 52, 87, 66, 188); break;
    case 4: DisplayPCX(image, 229, 159); break;
    case 5: {
      int pos = 0;
      for (int row = 0; row < 200; ++row) {
        pos = ReadPairLine(pc::TheMachine().frame() + row * 320 + 300, pos,
                           image, 20);
      }
      break;
    }
  }
  return 0;
}
