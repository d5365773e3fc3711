// Helpers of the high-score tests: tables written as lists, name fields
// read back as text, and glyph cells read from the frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "gfx/tiles.h"
#include "machine/core/machine_facts.h"
#include "platform/image.h"
#include "scores/score_record.h"

namespace scores_test {

struct Line {
  const char* name;
  uint16_t score;
};

inline PlayerScores MakeTable(const std::vector<Line>& lines) {
  PlayerScores table;
  for (size_t i = 0; i < lines.size() && i < kTableEntries; ++i) {
    const size_t n = std::min(std::strlen(lines[i].name), size_t{kNameBytes});
    std::memcpy(table.entry[i].UserName, lines[i].name, n);
    table.entry[i].UserScore = lines[i].score;
  }
  return table;
}

inline std::vector<uint8_t> FileImage(const PlayerScores& table) {
  const RecordBytes image = EncodeRecord(table);
  return {image.begin(), image.end()};
}

// The name up to its NUL, or all 17 bytes of a field without one.
inline std::string NameOf(const ScoreEntry& e) {
  size_t n = 0;
  while (n < kNameBytes && e.UserName[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(e.UserName), n);
}

inline std::vector<std::pair<std::string, int>> Lines(const PlayerScores& t) {
  std::vector<std::pair<std::string, int>> out;
  for (const ScoreEntry& e : t.entry) out.emplace_back(NameOf(e), e.UserScore);
  return out;
}

// True when the 5x5 cell at column x, row y of `frame` holds `tile`.
inline bool CellShows(const uint8_t* frame, int x, int y, ImageData tile) {
  if (tile.size < 25) return false;
  for (int r = 0; r < 5; ++r) {
    if (std::memcmp(frame + (y + r) * pc::kScreenWidth + x, tile.bytes + 5 * r,
                    5) != 0) {
      return false;
    }
  }
  return true;
}

// True when no pixel of the rectangle differs from `value`.
inline bool AreaIs(const uint8_t* frame, int x0, int y0, int x1, int y1,
                   uint8_t value) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (frame[y * pc::kScreenWidth + x] != value) return false;
    }
  }
  return true;
}

// The glyph tests need the real tiles: 25 bytes each, and no two the same
// except LetterO and Number0.
inline bool GlyphTilesBuilt() {
  return LetterA.size == 25 && Space.size == 25 && Number9.size == 25 &&
         std::memcmp(LetterA.bytes, Space.bytes, 25) != 0;
}

}  // namespace scores_test

namespace scores_test {

// The colour a test paints under the glyphs, to tell untouched cells.
constexpr uint8_t kUnderColour = 7;

// A picture of the name-entry size (188 x 35) in the run-length encoding,
// all kUnderColour: three runs a row, 63 + 63 + 62 pixels.
inline std::vector<uint8_t> PlainPromptPicture() {
  std::vector<uint8_t> bytes;
  for (int row = 0; row < 35; ++row) {
    for (uint8_t run :
         {uint8_t{0xC0 | 63}, uint8_t{0xC0 | 63}, uint8_t{0xC0 | 62}}) {
      bytes.push_back(run);
      bytes.push_back(kUnderColour);
    }
  }
  return bytes;
}

// The tile a pattern character stands for: a capital letter or digit its
// glyph, a space the Space tile.
inline ImageData TileFor(char c) {
  static const ImageData* const letters[26] = {
      &LetterA, &LetterB, &LetterC, &LetterD, &LetterE, &LetterF, &LetterG,
      &LetterH, &LetterI, &LetterJ, &LetterK, &LetterL, &LetterM, &LetterN,
      &LetterO, &LetterP, &LetterQ, &LetterR, &LetterS, &LetterT, &LetterU,
      &LetterV, &LetterW, &LetterX, &LetterY, &LetterZ};
  static const ImageData* const digits[10] = {
      &Number0, &Number1, &Number2, &Number3, &Number4,
      &Number5, &Number6, &Number7, &Number8, &Number9};
  if (c >= 'A' && c <= 'Z') return *letters[c - 'A'];
  if (c >= '0' && c <= '9') return *digits[c - '0'];
  return Space;
}

// Checks a row of glyph cells 6 columns apart from column x, row y:
// pattern character k is what cell k must show, '.' a cell left in
// kUnderColour.
inline void ExpectCells(const uint8_t* frame, int x, int y,
                        const std::string& pattern) {
  for (size_t k = 0; k < pattern.size(); ++k) {
    const int cx = x + 6 * static_cast<int>(k);
    if (pattern[k] == '.') {
      EXPECT_TRUE(AreaIs(frame, cx, y, cx + 4, y + 4, kUnderColour))
          << "cell " << k << " at column " << cx << " row " << y
          << " should be untouched";
    } else {
      EXPECT_TRUE(CellShows(frame, cx, y, TileFor(pattern[k])))
          << "cell " << k << " at column " << cx << " row " << y
          << " should show '" << pattern[k] << "'";
    }
  }
}

}  // namespace scores_test

namespace scores_test {

inline PlayerScores DecodeFile(const std::vector<uint8_t>& bytes) {
  return DecodeRecord(bytes.data(), bytes.size());
}

}  // namespace scores_test
