// DisplayPCX2 (module F-D-PCX2): a PCX run-length image drawn row by row,
// each row starting where the previous one's data ended.
#include "gfx/pcx.h"
#include "gfx/row_decoders.h"

// The argument names are the DOS program's; their roles are: StartX the
// first screen row, StartY the row where drawing stops, ShiftX the left
// column, Bytes the width.
void DisplayPCX2(ImageData PCX, int StartX, int StartY, int ShiftX,
                 int Bytes) {
  int pos = 0;
  for (int y = StartX; y < StartY; ++y) {
    const auto row = gfx::FrameSpan::AtPixel(ShiftX, y);
    // Out of data, or this row and every later one lie below the frame.
    if (pos >= PCX.size || row.PastEnd(0)) return;
    pos = gfx::DecodePcxRow(row, pos, PCX, Bytes);
  }
}
