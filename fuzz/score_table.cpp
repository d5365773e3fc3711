// Fuzzes the high-score table reader (GLINTER.NHS and GLINTER.PHS share
// it): any bytes, short or long, decode to six entries that encode back to
// the file's first 114 bytes (a short file's missing bytes as zeros); every
// name, copied as the listing and the sort copy it, ends within its field
// and draws with a glyph for each character.
#include <cstdint>
#include <cstdlib>

#include "scores/glyphs.h"
#include "scores/high_scores.h"
#include "scores/score_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const PlayerScores table = DecodeRecord(data, size);
  const RecordBytes image = EncodeRecord(table);
  for (size_t i = 0; i < image.size(); ++i) {
    const uint8_t want = i < size ? data[i] : 0;
    if (image[i] != want) std::abort();
  }
  for (const ScoreEntry& entry : table.entry) {
    uint8_t name[kNameBytes] = {};
    CopyName(name, entry.UserName);
    for (int i = 0; i < kNameBytes; ++i) {
      if (name[i] != entry.UserName[i]) std::abort();
      if (name[i] == 0) break;
      const ImageData glyph = GlyphForCharacter(name[i]);
      if (glyph.bytes == nullptr || glyph.size < kGlyphSize * kGlyphSize) {
        std::abort();
      }
    }
  }
  return 0;
}
