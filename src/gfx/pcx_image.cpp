// DisplayPCX2 (module F-D-PCX2): a PCX run-length image drawn row by row,
// each row starting where the previous one's data ended.
#include "gfx/pcx.h"
#include "gfx/row_decoders.h"

void DisplayPCX2(ImageData PCX, int FirstRow, int EndRow, int Left, int Width) {
  int pos = 0;
  for (int y = FirstRow; y < EndRow; ++y) {
    const auto row = gfx::FrameSpan::AtPixel(Left, y);
    // Out of data, or this row and every later one lie below the frame.
    if (pos >= PCX.size || row.PastEnd(0)) return;
    pos = gfx::DecodePcxRow(row, pos, PCX, Width);
  }
}
