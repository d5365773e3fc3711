// Reader for Linux console fonts (PSF1 and PSF2, gzip-compressed or not),
// used at build time for the text-mode glyphs and the lettering of the art.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tools {

struct PsfFont {
  int width = 0;
  int height = 0;
  int bytes_per_row = 0;
  std::vector<std::vector<uint8_t>> glyphs;  // each height * bytes_per_row
  std::map<uint32_t, int> glyph_of_codepoint;

  // True when pixel (x, y) of glyph `index` is ink.
  bool Ink(int index, int x, int y) const;
  // The glyph for a Unicode code point, or -1.
  int GlyphFor(uint32_t codepoint) const;
};

// Loads `path`; on failure returns false and sets `error`.
bool LoadPsfFont(const std::string& path, PsfFont& font, std::string& error);

// The Unicode code point of each code page 437 character.
uint32_t Cp437ToUnicode(uint8_t c);

}  // namespace tools
