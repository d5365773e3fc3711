// The PCX run-length row (module F-D-PCX2): a byte with both top bits set
// is a run of (byte & 0x3F) copies of the next byte; any other byte is one
// pixel. Tokens are read until the row holds at least its width, so a run
// that passes the row's end spills into the next row's pixels, as the DOS
// decoder did, until that row overwrites them.
#include "gfx/pcx.h"
#include "gfx/row_decoders.h"

namespace gfx {

int DecodePcxRow(const FrameSpan& row, int loop, ImageData image, int width) {
  const int size = image.size;
  if (loop < 0 || loop >= size) return size;
  const uint8_t* data = image.bytes;
  int pos = loop;
  int64_t i = 0;
  do {
    if (pos >= size) return size;
    const uint8_t b = data[pos++];
    if ((b & 0xC0) == 0xC0) {
      // 0xC0 itself is a run of no pixels that still takes its value byte.
      if (pos >= size) return size;
      const uint8_t v = data[pos++];
      const int n = b & 0x3F;
      row.Fill(i, n, v);
      i += n;
    } else {
      row.Put(i, b);
      ++i;
    }
  } while (i < width);
  return pos;
}

}  // namespace gfx

int ReadPCXLine2(uint8_t* p, int loop, ImageData PCX, int Bytes) {
  return gfx::DecodePcxRow(gfx::FrameSpan::At(p), loop, PCX, Bytes);
}
