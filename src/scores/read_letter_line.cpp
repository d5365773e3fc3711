#include "machine/core/machine_facts.h"
#include "scores/glyphs.h"
#include "scores/high_scores.h"

void ReadLetterLine(uint8_t* p, ImageData PCX) {
  // Opaque: the background pixels are copied too, so a glyph always fills
  // its cell and Space blanks one. A tile shorter than 25 bytes draws the
  // pixels it has.
  int loop = 0;
  for (int row = 0; row < kGlyphSize; ++row) {
    for (int col = 0; col < kGlyphSize && loop < PCX.size; ++col) {
      p[col] = PCX.bytes[loop++];
    }
    p += pc::kScreenWidth;
  }
}
