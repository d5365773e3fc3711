// The three blocks the game reads past: small pictures of the pads, so
// every block of the file is a valid image.
#include "pictures.h"

namespace art {

Canvas PaintSpare(int which) {
  Canvas c(16, 16, 0, 0, pal::kBlack);
  PadGem(c, 0, 0, 16, which % 4);
  return c;
}

}  // namespace art
