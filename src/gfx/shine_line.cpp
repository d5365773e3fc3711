// ReadShineLine: one 7-pixel row of a raw logo shine tile.
#include <algorithm>

#include "gfx/pcx.h"
#include "gfx/row_decoders.h"

int ReadShineLine(uint8_t* p, int loop, ImageData PCX) {
  constexpr int kShineWidth = 7;
  if (loop < 0 || loop >= PCX.size) return PCX.size;
  const int n = std::min(kShineWidth, PCX.size - loop);
  gfx::FrameSpan::At(p).Copy(0, PCX.bytes + loop, n);
  return loop + n;
}
