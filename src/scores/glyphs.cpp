/*
 * Turns characters, digits and scan codes into glyph tiles or name characters, and draws a tile
 * into video memory. Name entry goes from scan code to character to tile, while the score listing
 * starts from stored characters and digits.
 */
#include "scores/glyphs.h"

#include "gfx/tiles.h"
#include "machine/core/machine_facts.h"
#include "machine/core/video.h"
#include "scores/high_scores.h"

namespace {

// Indexed by ch - 'A', so the order must stay alphabetical. The table holds pointers, so each
// lookup reads the tile as it is at that moment.
const ImageData* const kLetters[26] = {
    &LetterA, &LetterB, &LetterC, &LetterD, &LetterE, &LetterF, &LetterG,
    &LetterH, &LetterI, &LetterJ, &LetterK, &LetterL, &LetterM, &LetterN,
    &LetterO, &LetterP, &LetterQ, &LetterR, &LetterS, &LetterT, &LetterU,
    &LetterV, &LetterW, &LetterX, &LetterY, &LetterZ,
};

const ImageData* const kDigits[10] = {
    &Number0, &Number1, &Number2, &Number3, &Number4,
    &Number5, &Number6, &Number7, &Number8, &Number9,
};

// Set-1 scan codes of the letter rows, by key position (US layout).
constexpr const char* kTopRow = "QWERTYUIOP";  // 16..25
constexpr const char* kHomeRow = "ASDFGHJKL";  // 30..38
constexpr const char* kBottomRow = "ZXCVBNM";  // 44..50
constexpr int kSpaceBar = 57;

}  // namespace

ImageData GlyphForCharacter(uint8_t ch) {
  if (ch >= 'A' && ch <= 'Z') return *kLetters[ch - 'A'];
  return Space;
}

ImageData GlyphForDigit(int digit) {
  if (digit < 0 || digit > 9) return Space;
  return *kDigits[digit];
}

uint8_t NameCharacterForScanCode(int scan) {
  // Each row is a run of consecutive codes, so the offset from its first code picks the letter: 18
  // gives kTopRow[2], 'E'.
  if (scan >= 16 && scan <= 25) return static_cast<uint8_t>(kTopRow[scan - 16]);
  if (scan >= 30 && scan <= 38)
    return static_cast<uint8_t>(kHomeRow[scan - 30]);
  if (scan >= 44 && scan <= 50)
    return static_cast<uint8_t>(kBottomRow[scan - 44]);
  if (scan == kSpaceBar) return ' ';
  return 0;
}

void DrawGlyph(int x, int y, ImageData tile) {
  // Nothing is clipped here, so the caller must keep the whole cell inside the frame.
  ReadLetterLine(pc::VideoMemory() + y * pc::kScreenWidth + x, tile);
}
