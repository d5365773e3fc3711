// DisplayPCX (module F-D-PCX1): a raw pad tile, 41 bytes a row. The tiles
// store 42 rows; only 41 are drawn.
#include <algorithm>

#include "gfx/pcx.h"
#include "gfx/row_decoders.h"
#include "gfx/screen_layout.h"

using layout::kPadSide;

void DisplayPCX(ImageData PCX, int Left, int Top) {
  for (int r = 0; r < kPadSide; ++r) {
    const int source = r * kPadSide;
    if (source >= PCX.size) return;
    gfx::FrameSpan::AtPixel(Left, Top + r)
        .Copy(0, PCX.bytes + source, std::min(kPadSide, PCX.size - source));
  }
}
