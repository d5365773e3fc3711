/*
 * Turns a PSF console font into glyph bitmaps plus a map from Unicode code points to glyph
 * numbers. LoadPsfFont unpacks the file into memory, reads either header into the same few sizes,
 * copies the bitmaps and then fills the map. After that a character goes from Cp437ToUnicode
 * through GlyphFor to Ink, which answers one pixel at a time.
 */
#include "psf_font.h"

#include <zlib.h>

namespace tools {

// Anything outside the font or the glyph's cell counts as blank, so the -1 from GlyphFor can be
// passed straight in.
bool PsfFont::Ink(int index, int x, int y) const {
  if (index < 0 || index >= static_cast<int>(glyphs.size())) return false;
  if (x < 0 || x >= width || y < 0 || y >= height) return false;
  // Both indexes are checked above, so neither is negative.
  const uint8_t byte = glyphs[static_cast<size_t>(index)]
                             [static_cast<size_t>(y * bytes_per_row + x / 8)];
  // The top bit is the leftmost pixel: x = 10 reads byte 1 of the row with mask 0x20.
  return (byte & (0x80 >> (x % 8))) != 0;
}

int PsfFont::GlyphFor(uint32_t codepoint) const {
  auto it = glyph_of_codepoint.find(codepoint);
  return it == glyph_of_codepoint.end() ? -1 : it->second;
}

namespace {

// gzread passes uncompressed data through unchanged, so one path serves both kinds of file.
bool ReadAll(const std::string& path, std::vector<uint8_t>& data) {
  gzFile in = gzopen(path.c_str(), "rb");
  if (!in) return false;
  uint8_t buffer[16384];
  int n;
  while ((n = gzread(in, buffer, sizeof buffer)) > 0) {
    data.insert(data.end(), buffer, buffer + n);
  }
  gzclose(in);
  // The last n is 0 at the end of the data and negative on an error, which fails the load even if
  // some bytes arrived.
  return n == 0;
}

// The caller must make sure that four bytes exist at `at`.
uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
  return static_cast<uint32_t>(d[at]) |
         (static_cast<uint32_t>(d[at + 1]) << 8) |
         (static_cast<uint32_t>(d[at + 2]) << 16) |
         (static_cast<uint32_t>(d[at + 3]) << 24);
}

// Decodes one UTF-8 sequence at `at`; returns false at the terminator.
uint32_t NextUtf8(const std::vector<uint8_t>& d, size_t& at) {
  const uint8_t lead = d[at++];
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  // The lead byte gives the top bits and each further byte six more: E2 96 88 goes 0x2, 0x96,
  // 0x2588.
  uint32_t cp = extra == 3   ? lead & 0x07
                : extra == 2 ? lead & 0x0F
                : extra == 1 ? lead & 0x1F
                             : lead;
  while (extra-- > 0 && at < d.size()) cp = (cp << 6) | (d[at++] & 0x3F);
  return cp;
}

}  // namespace

// Expects an empty font, since glyphs are appended and existing map entries are kept. A failure
// can leave the sizes already set.
bool LoadPsfFont(const std::string& path, PsfFont& font, std::string& error) {
  std::vector<uint8_t> d;
  if (!ReadAll(path, d)) {
    error = "cannot read font " + path;
    return false;
  }
  size_t glyph_count = 0, header = 0, glyph_bytes = 0;
  bool has_table = false, psf2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {  // PSF1
    glyph_count = (d[2] & 0x01) ? 512 : 256;
    has_table = (d[2] & 0x06) != 0;
    font.height = d[3];
    font.width = 8;
    header = 4;
    // Rows are 8 pixels wide, so a glyph takes one byte per row.
    glyph_bytes = d[3];
  } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572) {  // PSF2
    psf2 = true;
    header = Le32(d, 8);
    has_table = (Le32(d, 12) & 1) != 0;
    glyph_count = Le32(d, 16);
    glyph_bytes = Le32(d, 20);
    font.height = static_cast<int>(Le32(d, 24));
    font.width = static_cast<int>(Le32(d, 28));
  } else {
    error = "not a PSF font: " + path;
    return false;
  }
  // Rows are padded to whole bytes: a width of 12 takes 2.
  font.bytes_per_row = (font.width + 7) / 8;
  if (d.size() < header + glyph_count * glyph_bytes) {
    error = "font truncated: " + path;
    return false;
  }
  for (size_t g = 0; g < glyph_count; ++g) {
    const auto* start = d.data() + header + g * glyph_bytes;
    font.glyphs.emplace_back(start, start + glyph_bytes);
  }
  if (has_table) {
    size_t at = header + glyph_count * glyph_bytes;
    for (size_t g = 0; g < glyph_count && at < d.size(); ++g) {
      if (psf2) {
        while (at < d.size() && d[at] != 0xFF) {
          // Neither 0xFE nor 0xFF can occur in UTF-8, so both can serve as markers.
          if (d[at] == 0xFE) {  // sequences follow; skip them
            while (at < d.size() && d[at] != 0xFF) ++at;
            break;
          }
          const uint32_t cp = NextUtf8(d, at);
          // emplace keeps the first glyph that claims a code point.
          font.glyph_of_codepoint.emplace(cp, static_cast<int>(g));
        }
        // Steps over the 0xFF so that the next glyph starts at its own entry.
        ++at;
      } else {
        // Entries are 16-bit little-endian, so a lone last byte is ignored.
        while (at + 1 < d.size()) {
          const uint32_t cp = static_cast<uint32_t>(d[at]) |
                              (static_cast<uint32_t>(d[at + 1]) << 8);
          at += 2;
          if (cp == 0xFFFF) break;
          if (cp == 0xFFFE) continue;
          font.glyph_of_codepoint.emplace(cp, static_cast<int>(g));
        }
      }
    }
  } else {
    // Without a table the glyph number itself serves as the code point, for the first 256 at most.
    for (size_t g = 0; g < glyph_count && g < 256; ++g) {
      font.glyph_of_codepoint.emplace(static_cast<uint32_t>(g),
                                      static_cast<int>(g));
    }
  }
  return true;
}

uint32_t Cp437ToUnicode(uint8_t c) {
  static const uint16_t kHigh[128] = {
      0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA,
      0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6,
      0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC,
      0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
      0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC,
      0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
      0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B,
      0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
      0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568,
      0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518,
      0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
      0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
      0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
      0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
      0x25A0, 0x00A0};
  // The lower half maps to itself; 0xDB, for example, takes entry 91, 0x2588.
  return c < 128 ? c : kHigh[c - 128];
}

}  // namespace tools
