// The 5x5 glyph tiles of names and scores, and the keys of the name entry.
#pragma once

#include <cstdint>

#include "platform/image.h"

constexpr int kGlyphSize = 5;
// Glyph cells are 6 columns apart: 5 pixels and a gap.
constexpr int kGlyphPitch = 6;

// The tile of a name character: LetterA..LetterZ for the capitals, Space
// for the space. Anything else a damaged file may hold draws as Space, a
// blank cell.
ImageData GlyphForCharacter(uint8_t ch);

// The tile of a digit 0..9.
ImageData GlyphForDigit(int digit);

// The character a scan code types in the name entry: 'A'..'Z' by key
// position (Shift and Caps Lock make no difference), ' ' for the space
// bar, 0 for every other key.
uint8_t NameCharacterForScanCode(int scan);

// Draws a glyph with its top-left pixel at column x, row y of the mode
// 13h frame.
void DrawGlyph(int x, int y, ImageData tile);
