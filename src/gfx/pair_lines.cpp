// The pair run-length rows of the widget tiles: (count, value) pairs until
// the row holds at least its width. Each widget's decoder differs only in
// its width.
#include "gfx/pair_lines.h"

#include "gfx/row_decoders.h"
#include "gfx/tiles.h"

namespace gfx {

int DecodePairRow(const FrameSpan& row, int loop, ImageData image, int width) {
  const int size = image.size;
  if (loop < 0 || loop >= size) return size;
  const uint8_t* data = image.bytes;
  int pos = loop;
  int64_t i = 0;
  do {
    if (size - pos < 2) return size;
    const int count = data[pos];
    const uint8_t value = data[pos + 1];
    pos += 2;
    row.Fill(i, count, value);
    i += count;
  } while (i < width);
  return pos;
}

}  // namespace gfx

int ReadPairLine(uint8_t* p, int loop, ImageData PCX, int width) {
  return gfx::DecodePairRow(gfx::FrameSpan::At(p), loop, PCX, width);
}

int ReadPlayerLine(uint8_t* p, int loop, ImageData PCX) {
  return ReadPairLine(p, loop, PCX, 12);
}
int ReadSpeedLine(uint8_t* p, int loop, ImageData PCX) {
  return ReadPairLine(p, loop, PCX, 12);
}
int ReadSoundLine(uint8_t* p, int loop, ImageData PCX) {
  return ReadPairLine(p, loop, PCX, 11);
}
int ReadRoundLine(uint8_t* p, int loop, ImageData PCX) {
  return ReadPairLine(p, loop, PCX, 9);
}
int ReadPlayerMainLine(uint8_t* p, int loop, ImageData PCX) {
  return ReadPairLine(p, loop, PCX, 46);
}
int ReadStatusLine(uint8_t* p, int loop, ImageData PCX) {
  return ReadPairLine(p, loop, PCX, 26);
}
int ReadRunLine(uint8_t* p, int loop, ImageData PCX) {
  return ReadPairLine(p, loop, PCX, 12);
}
int ReadScoreLine(uint8_t* p, int loop, ImageData PCX) {
  return ReadPairLine(p, loop, PCX, 7);
}
int ReadGreyBarLine(uint8_t* p, int loop, ImageData PCX) {
  return ReadPairLine(p, loop, PCX, 20);
}

// The quit button's decoder takes no tile: it always reads QuitButton.
int ReadPCXQuitButtonLine(uint8_t* p, int loop) {
  return ReadPairLine(p, loop, QuitButton, 39);
}
