// Fuzzes the PCX run-length pictures of GLINTER.DAT at every rectangle the
// game draws them, and the full-screen background: no read past the data
// and no write past the frame (the sanitizers watch), whatever the bytes
// say.
#include <cstdint>
#include <vector>

#include "fuzz_machine.h"
#include "gfx/pcx.h"
#include "gfx/screen_layout.h"
#include "gfx/screen_pictures.h"

namespace {

// The menu and most screens, the intro's banner, the player prompt and the
// three menu buttons.
constexpr layout::PixelBox kRectangles[] = {
    layout::kPanel,      layout::kSplashBand,         layout::kPromptStrip,
    layout::kPlayButton, layout::kInstructionsButton, layout::kHighScoresButton,
};
constexpr int kChoices = sizeof kRectangles / sizeof kRectangles[0] + 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine();
  if (size < 1) return 0;
  const int choice = data[0] % kChoices;
  // A copy of exactly the block's size, so that the sanitizer sees any
  // read past it.
  const std::vector<uint8_t> block(data + 1, data + size);
  const ImageData image{block.data(), static_cast<int>(block.size())};
  if (choice == kChoices - 1) {
    DisplayBackGround(image);
  } else {
    DisplayPictureIn(image, kRectangles[choice]);
  }
  return 0;
}
