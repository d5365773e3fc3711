// The PCX run-length decoders: the tokens, the rows of an image, and data
// that breaks the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/pcx.h"
#include "screen_fixture.h"

namespace gfx_test {
namespace {

using Bytes = std::vector<uint8_t>;

class PcxRow : public Screen {};

struct RowCase {
  std::string name;
  Bytes data;
  int width;
  Bytes pixels;  // the row from its first column, paper after what is drawn
  int next;      // position returned
};

TEST_F(PcxRow, DecodesTokens) {
  const Bytes run63(63, 7);
  Bytes long_row = run63;
  long_row.push_back(8);
  long_row.push_back(kPaper);
  const RowCase cases[] = {
      {"literals", {1, 2, 3}, 3, {1, 2, 3, kPaper}, 3},
      {"191 is a literal, 192 needs a run",
       {191, 0xC1, 192},
       2,
       {191, 192, kPaper},
       3},
      {"0xC0 is an empty run that takes its value",
       {0xC0, 9, 5, 6},
       2,
       {5, 6, kPaper},
       4},
      {"63 pixels is the longest run", {0xFF, 7, 0xC1, 8}, 64, long_row, 4},
      {"a run of value 0", {0xC3, 0}, 3, {0, 0, 0, kPaper}, 2},
      {"the row ends with its width", {1, 2, 3, 4}, 2, {1, 2, kPaper}, 2},
      {"a run past the row's end spills over",
       {0xC5, 4, 9},
       3,
       {4, 4, 4, 4, 4, kPaper},
       2},
      {"data ends inside the row", {1, 2}, 4, {1, 2, kPaper}, 2},
      {"data ends after a run byte", {1, 0xC3}, 4, {1, kPaper}, 2},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(frame_, kPaper, 64000);
    EXPECT_EQ(ReadPCXLine2(Pixel(10, 20), 0, Data(c.data), c.width), c.next);
    EXPECT_EQ(Row(20, 10, static_cast<int>(c.pixels.size())), c.pixels);
  }
}

TEST_F(PcxRow, StartsAtTheGivenPositionAndStopsAtTheDataEnd) {
  const Bytes data = {1, 2, 3, 4, 5};
  EXPECT_EQ(ReadPCXLine2(Pixel(0, 0), 3, Data(data), 2), 5);
  EXPECT_EQ(Row(0, 0, 3), (Bytes{4, 5, kPaper}));
  // At or past the end nothing is read or drawn, and the end comes back.
  EXPECT_EQ(ReadPCXLine2(Pixel(0, 1), 5, Data(data), 2), 5);
  EXPECT_EQ(ReadPCXLine2(Pixel(0, 1), 99, Data(data), 2), 5);
  EXPECT_TRUE(Untouched(0, 1, 319, 1));
}

TEST_F(PcxRow, BackGroundLineIs320Wide) {
  const Bytes data = {0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xFF, 3, 0xC5, 3, 6};
  EXPECT_EQ(ReadPCXBackGroundLine(Pixel(0, 5), 0, Data(data)), 12);
  EXPECT_EQ(Row(5, 0, 320), Bytes(320, 3));
  EXPECT_TRUE(Untouched(0, 6, 319, 6));
}

class PcxImage : public Screen {};

TEST_F(PcxImage, ArgumentRolesAreRowsThenColumnAndWidth) {
  // Two rows of four pixels: first row 10, stop row 12, column 20.
  const Bytes data = {1, 2, 3, 4, 0xC4, 5};
  DisplayPCX2(Data(data), 10, 12, 20, 4);
  EXPECT_EQ(Row(10, 19, 6), (Bytes{kPaper, 1, 2, 3, 4, kPaper}));
  EXPECT_EQ(Row(11, 19, 6), (Bytes{kPaper, 5, 5, 5, 5, kPaper}));
  EXPECT_EQ(PaperCount(), 64000 - 8);
}

TEST_F(PcxImage, NoRowsDrawNothingAndReadNothing) {
  // The data pointer is invalid: reading a single byte would crash.
  const ImageData unreadable{nullptr, 1000};
  DisplayPCX2(unreadable, 50, 50, 0, 320);
  DisplayPCX2(unreadable, 60, 50, 0, 320);
  EXPECT_EQ(PaperCount(), 64000);
}

TEST_F(PcxImage, PositionCarriesFromRowToRow) {
  // 128 wide: 63 + 63 + 2 pixels leave position 6 for the second row.
  const Bytes data = {0xFF, 1, 0xFF, 1, 0xC2, 1, 0xFF, 2, 0xFF, 2, 0xC2, 2};
  EXPECT_EQ(ReadPCXLine2(Pixel(0, 0), 0, Data(data), 128), 6);
  DisplayPCX2(Data(data), 100, 102, 0, 128);
  EXPECT_EQ(Row(100, 0, 129), [] {
    Bytes row(128, 1);
    row.push_back(kPaper);
    return row;
  }());
  EXPECT_EQ(Row(101, 0, 129), [] {
    Bytes row(128, 2);
    row.push_back(kPaper);
    return row;
  }());
}

TEST_F(PcxImage, DamagedDataDrawsWhatItCanAndStops) {
  // Two rows of three wanted, the second cut short.
  const Bytes data = {0xC3, 6, 7};
  DisplayPCX2(Data(data), 30, 33, 0, 3);
  EXPECT_EQ(Row(30, 0, 4), (Bytes{6, 6, 6, kPaper}));
  EXPECT_EQ(Row(31, 0, 4), (Bytes{7, kPaper, kPaper, kPaper}));
  EXPECT_TRUE(Untouched(0, 32, 319, 32));
  EXPECT_EQ(PaperCount(), 64000 - 4);
}

TEST_F(PcxImage, RowsAboveTheFrameUseTheirDataUnseen) {
  const Bytes data = {1, 1, 2, 2, 3, 3};
  DisplayPCX2(Data(data), -2, 1, 0, 2);
  EXPECT_EQ(Row(0, 0, 3), (Bytes{3, 3, kPaper}));
  EXPECT_EQ(PaperCount(), 64000 - 2);
}

TEST_F(PcxImage, NothingIsWrittenPastTheFrame) {
  // Whatever lies behind the frame must survive; the DAC is a good witness.
  testing_support::TestMachine& m = machine_;
  const Bytes dac_before(m.machine().dac(), m.machine().dac() + 768);
  // A tall image at the bottom edge, each row one full-length run of
  // 63 pixels in a 40-wide row: every run passes its row's end.
  Bytes data;
  for (int k = 0; k < 100; ++k) {
    data.push_back(0xFF);
    data.push_back(9);
  }
  DisplayPCX2(Data(data), 190, 400, 300, 40);
  EXPECT_EQ(At(299, 190), kPaper);
  EXPECT_EQ(At(300, 190), 9);
  EXPECT_EQ(At(319, 199), 9);
  // A full-screen picture whose last run passes the frame's end.
  Bytes full;
  for (int k = 0; k < 1300; ++k) {
    full.push_back(0xFF);
    full.push_back(4);
  }
  DisplayBackGround(Data(full));
  EXPECT_EQ(PaperCount(), 0);
  ReadPCXLine2(Pixel(310, 199), 0, Data(full), 320);
  EXPECT_EQ(Bytes(m.machine().dac(), m.machine().dac() + 768), dac_before);
}

TEST_F(PcxImage, BackGroundFillsTheScreenRowByRow) {
  // Each row: 5 runs of 63 and one of 5, in the row's own colour.
  Bytes data;
  for (int y = 0; y < 200; ++y) {
    for (int k = 0; k < 5; ++k) {
      data.push_back(0xFF);
      data.push_back(static_cast<uint8_t>(y));
    }
    data.push_back(0xC5);
    data.push_back(static_cast<uint8_t>(y));
  }
  DisplayBackGround(Data(data));
  for (int y : {0, 1, 117, 199}) {
    EXPECT_EQ(Row(y, 0, 320), Bytes(320, static_cast<uint8_t>(y))) << y;
  }
}

TEST_F(PcxImage, ShortBackGroundLeavesTheRestAlone) {
  const Bytes data = {0xFF, 1, 0xFF, 1, 0xFF, 1, 0xFF, 1, 0xFF, 1, 0xC5, 1, 2};
  DisplayBackGround(Data(data));
  EXPECT_EQ(Row(0, 0, 320), Bytes(320, 1));
  EXPECT_EQ(At(0, 1), 2);
  EXPECT_EQ(PaperCount(), 64000 - 321);
}

}  // namespace
}  // namespace gfx_test
