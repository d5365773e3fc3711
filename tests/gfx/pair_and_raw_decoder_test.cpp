// The pair row decoders, the raw pad copy and the shine row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/pair_lines.h"
#include "gfx/pcx.h"
#include "gfx/tiles.h"
#include "screen_fixture.h"

namespace gfx_test {
namespace {

using Bytes = std::vector<uint8_t>;

// Feeds small hand-made data to the row decoders and the raw tile copy, and compares the pixels
// drawn and the position returned. Pair data is a count followed by a colour, and the returned
// position is where the next row would start reading. The frame is filled with kPaper, so a pixel
// that still holds it was not drawn, and counting those pixels catches stray writes anywhere.
class PairRow : public Screen {};

TEST_F(PairRow, EachDecoderHasItsWidth) {
  struct Decoder {
    const char* name;
    int (*line)(uint8_t*, int, ImageData);
    int width;
  };
  const Decoder decoders[] = {
      {"ReadPlayerLine", ReadPlayerLine, 12},
      {"ReadSpeedLine", ReadSpeedLine, 12},
      {"ReadSoundLine", ReadSoundLine, 11},
      {"ReadRoundLine", ReadRoundLine, 9},
      {"ReadPlayerMainLine", ReadPlayerMainLine, 46},
      {"ReadStatusLine", ReadStatusLine, 26},
      {"ReadRunLine", ReadRunLine, 12},
      {"ReadScoreLine", ReadScoreLine, 7},
      {"ReadGreyBarLine", ReadGreyBarLine, 20},
  };
  // Single pixels: the decoder reads exactly `width` pairs.
  Bytes data;
  // Pair k draws one pixel of colour k + 1, so the last pixel of a row equals its width: a 12-wide
  // decoder leaves 12 in column 11 and returns 24. Sixty pairs are more than the widest row, 46,
  // needs.
  for (int k = 0; k < 60; ++k) {
    data.push_back(1);
    data.push_back(static_cast<uint8_t>(k + 1));
  }
  for (const Decoder& d : decoders) {
    SCOPED_TRACE(d.name);
    std::memset(frame_, kPaper, 64000);
    EXPECT_EQ(d.line(Pixel(0, 3), 0, Data(data)), 2 * d.width);
    EXPECT_EQ(At(d.width - 1, 3), d.width);
    EXPECT_EQ(At(d.width, 3), kPaper);
  }
}

TEST_F(PairRow, DecodesPairs) {
  struct Case {
    std::string name;
    Bytes data;
    // The position to start reading from, in bytes and not in pairs.
    int loop;
    Bytes pixels;
    // A position at most equal to the data size: a lone count byte is used up, and a start past
    // the end comes back as the size.
    int next;
  };
  const Case cases[] = {
      {"pairs fill the row",
       {3, 5, 9, 6},
       0,
       {5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, kPaper},
       4},
      {"a count of 255",
       {255, 8},
       0,
       {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},
       2},
      {"a count of 0 draws nothing",
       {0, 1, 12, 2},
       0,
       {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, kPaper},
       4},
      {"starts at loop",
       {12, 1, 12, 2},
       2,
       {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, kPaper},
       4},
      {"data ends inside the row", {4, 3}, 0, {3, 3, 3, 3, kPaper}, 2},
      {"a lone count byte at the end", {4, 3, 8}, 0, {3, 3, 3, 3, kPaper}, 3},
      {"loop past the data", {12, 3}, 7, {kPaper}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(frame_, kPaper, 64000);
    EXPECT_EQ(ReadRunLine(Pixel(100, 50), c.loop, Data(c.data)), c.next);
    EXPECT_EQ(Row(50, 100, static_cast<int>(c.pixels.size())), c.pixels);
  }
}

TEST_F(PairRow, LongRunIsCutAtTheFrameEnd) {
  testing_support::TestMachine& m = machine_;
  const Bytes dac_before(m.machine().dac(), m.machine().dac() + 768);
  const Bytes data = {255, 6};
  // Only 20 pixels are left in the frame from column 300 of the last row, so most of the run of
  // 255 is dropped. The pair still counts as read, hence 2.
  EXPECT_EQ(ReadScoreLine(Pixel(300, 199), 0, Data(data)), 2);
  EXPECT_EQ(At(319, 199), 6);
  EXPECT_EQ(Bytes(m.machine().dac(), m.machine().dac() + 768), dac_before);
}

TEST_F(PairRow, QuitButtonLineAlwaysReadsQuitButton) {
  const int next = ReadPCXQuitButtonLine(Pixel(0, 0), 0);
  EXPECT_EQ(ReadPairLine(Pixel(0, 1), 0, QuitButton, 39), next);
  EXPECT_EQ(Row(0, 0, 40), Row(1, 0, 40));
  EXPECT_EQ(At(39, 0), kPaper);
  // Without this, two decoders that both read nothing would agree and pass.
  EXPECT_GT(next, 0);
}

class RawTile : public Screen {};

TEST_F(RawTile, PadDraws41RowsOf41) {
  Bytes tile(41 * 42);
  for (size_t r = 0; r < 42; ++r) {
    // Every row has its own value, row number plus one, so the 41 found on screen row 89 proves
    // that tile row 40 is the last one drawn.
    for (size_t c = 0; c < 41; ++c)
      tile[r * 41 + c] = static_cast<uint8_t>(r + 1);
  }
  DisplayPCX(Data(tile), 49, 49);
  EXPECT_EQ(Row(49, 48, 43), [] {
    Bytes row(43, 1);
    row.front() = row.back() = kPaper;
    return row;
  }());
  EXPECT_EQ(At(49, 89), 41);
  EXPECT_TRUE(Untouched(0, 90, 319, 90));  // the 42nd row stays off screen
  EXPECT_EQ(PaperCount(), 64000 - 41 * 41);
}

TEST_F(RawTile, ShortOrLowTilesAreCut) {
  const Bytes tile(100, 5);  // two rows and 18 pixels
  DisplayPCX(Data(tile), 0, 0);
  EXPECT_EQ(At(40, 1), 5);
  EXPECT_EQ(At(17, 2), 5);
  EXPECT_EQ(At(18, 2), kPaper);
  EXPECT_EQ(PaperCount(), 64000 - 100);

  // The paper count below covers the whole frame, so the first tile has to be wiped out.
  std::memset(frame_, kPaper, 64000);
  const Bytes pad(41 * 42, 6);
  // Columns 279 to 319 just fit; of the 41 rows only the 20 from 180 to 199 are on the screen.
  DisplayPCX(Data(pad), 279, 180);  // rows 180..220: cut at the frame's end
  EXPECT_EQ(At(319, 199), 6);
  EXPECT_EQ(PaperCount(), 64000 - 41 * 20);
}

class ShineLine : public Screen {};

TEST_F(ShineLine, CopiesSevenBytes) {
  Bytes tile(49);
  for (size_t k = 0; k < 49; ++k) tile[k] = static_cast<uint8_t>(k);
  EXPECT_EQ(ReadShineLine(Pixel(10, 10), 7, Data(tile)), 14);
  EXPECT_EQ(Row(10, 9, 9), (Bytes{kPaper, 7, 8, 9, 10, 11, 12, 13, kPaper}));
  // Four bytes remain from position 45, so the row is cut short and the end, 49, is returned.
  EXPECT_EQ(ReadShineLine(Pixel(10, 11), 45, Data(tile)), 49);
  EXPECT_EQ(Row(11, 10, 5), (Bytes{45, 46, 47, 48, kPaper}));
  EXPECT_EQ(ReadShineLine(Pixel(10, 12), 49, Data(tile)), 49);
  EXPECT_TRUE(Untouched(0, 12, 319, 12));
}

}  // namespace
}  // namespace gfx_test
