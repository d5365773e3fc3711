// The tiles compiled into the program: their encodings, sizes and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "gfx/tiles.h"
#include "tile_reader.h"

namespace gfx_test {
namespace {

// A set folds repeated pixels together, so comparing two of these asks for exactly the same
// colours: one that is missing fails just as one too many does.
std::set<uint8_t> Colours(const TilePixels& t) {
  return std::set<uint8_t>(t.px.begin(), t.px.end());
}

// on[k] and off[k] are one picture in its two states. The test indexes `off` with positions
// counted from `on`, so both lists need the same length and order.
struct Family {
  std::string name;
  std::vector<const ImageData*> on;
  std::vector<const ImageData*> off;  // same shapes, other plate
  int width;
  int rows;
  uint8_t on_plate;
  uint8_t off_plate;
  std::set<uint8_t> also;  // colours besides the plate
};

TEST(WidgetTiles, OnAndOffTilesDifferOnlyInThePlate) {
  const Family families[] = {
      {"option values",
       {&OneOn, &TwoOn, &ThreeOn},
       {&OneOff, &TwoOff, &ThreeOff},
       12,
       12,
       246,
       228,
       {0}},
      {"sound modes",
       {&PCSoundOn, &QuietOn},
       {&PCSoundOff, &QuietOff},
       11,
       11,
       246,
       228,
       {0}},
      {"FM voice", {&SBOneOn}, {&SBOneOff}, 11, 11, 246, 228, {0, 121}},
      {"round numerals",
       {&RoundOneOn, &RoundTwoOn, &RoundThreeOn},
       {&RoundOneOff, &RoundTwoOff, &RoundThreeOff},
       9,
       9,
       20,
       8,
       {0}},
      {"player plates",
       {&PlayerOneOn, &PlayerTwoOn},
       {&PlayerOneOff, &PlayerTwoOff},
       46,
       9,
       7,
       88,
       {0}},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    std::vector<std::vector<uint8_t>> shapes;
    for (size_t k = 0; k < f.on.size(); ++k) {
      const TilePixels on = ReadPairTile(*f.on[k], f.width, f.rows);
      const TilePixels off = ReadPairTile(*f.off[k], f.width, f.rows);
      // The plate joins the other colours to make the whole palette: the FM voice must show
      // exactly {0, 121, 246}, a round numeral exactly {0, 20}.
      std::set<uint8_t> want = f.also;
      want.insert(f.on_plate);
      EXPECT_EQ(Colours(on), want);
      // Just the plate colour is swapped, so for the option values 246 becomes 228 and the
      // remaining pixels must match the off tile as they stand. Comparing decoded pixels, not tile
      // bytes, lets the two encodings split their runs differently.
      std::vector<uint8_t> recoloured = on.px;
      std::replace(recoloured.begin(), recoloured.end(), f.on_plate,
                   f.off_plate);
      EXPECT_EQ(recoloured, off.px);
      // The plate rims the tile: the shape keeps clear of the corners.
      EXPECT_NE(on.at(0, 0), 0);
      EXPECT_NE(on.at(f.rows - 1, f.width - 1), 0);
      shapes.push_back(on.px);
    }
    // Sorting brings equal pictures next to each other, where adjacent_find can see them. The FM
    // voice family has one tile and so passes without a comparison.
    std::sort(shapes.begin(), shapes.end());
    EXPECT_EQ(std::adjacent_find(shapes.begin(), shapes.end()), shapes.end())
        << "two tiles show the same shape";
  }
  // The FM voice's frame is the tile's rim.
  const TilePixels fm = ReadPairTile(SBOneOn, 11, 11);
  // Rows 0 and 10 and columns 0 and 10 are the outermost of an 11 by 11 tile, so k walks all four
  // sides at once and meets each corner twice.
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(fm.at(0, k), 121);
    EXPECT_EQ(fm.at(10, k), 121);
    EXPECT_EQ(fm.at(k, 0), 121);
    EXPECT_EQ(fm.at(k, 10), 121);
  }
}

TEST(WidgetTiles, StatusRunAndScoreTilesKeepTheirColours) {
  struct Group {
    std::string name;
    std::vector<const ImageData*> tiles;
    int width;
    int rows;
    // The complete palette of a tile, background included. Every tile of the group must use all of
    // it, not just stay within it.
    std::set<uint8_t> colours;
  };
  const Group groups[] = {
      {"PAUSE", {&Pause}, 26, 7, {0, 125}},
      {"WAIT", {&Wait}, 26, 7, {0, 122}},
      {"READY", {&Ready}, 26, 7, {0, 206}},
      {"run digits",
       {&RunZero, &RunOne, &RunTwo, &RunThree, &RunFour, &RunFive, &RunSix,
        &RunSeven, &RunEight, &RunNine},
       12,
       12,
       {0, 41}},
      {"score digits",
       {&ScoreZero, &ScoreOne, &ScoreTwo, &ScoreThree, &ScoreFour, &ScoreFive,
        &ScoreSix, &ScoreSeven, &ScoreEight, &ScoreNine},
       7,
       7,
       {41, 172}},
  };
  for (const Group& g : groups) {
    SCOPED_TRACE(g.name);
    std::vector<std::vector<uint8_t>> shapes;
    for (const ImageData* tile : g.tiles) {
      // The decoder reports rows that overrun, data that ends early and bytes left over, so a
      // wrong width or row count in the table above fails here before the colours are compared.
      const TilePixels t = ReadPairTile(*tile, g.width, g.rows);
      EXPECT_EQ(Colours(t), g.colours);
      shapes.push_back(t.px);
    }
    std::sort(shapes.begin(), shapes.end());
    EXPECT_EQ(std::adjacent_find(shapes.begin(), shapes.end()), shapes.end())
        << "two digits look the same";
  }
}

TEST(WidgetTiles, GreyBarIsTheFixedStrip) {
  const TilePixels bar = ReadPairTile(GreyBar, 20, 36);
  const std::vector<uint8_t> row = {0,   0,   0,   167, 167, 159, 159,
                                    159, 159, 159, 159, 159, 159, 159,
                                    1,   1,   0,   0,   0,   0};
  for (int r = 0; r < 36; ++r) {
    EXPECT_EQ(std::vector<uint8_t>(bar.px.begin() + r * 20,
                                   bar.px.begin() + r * 20 + 20),
              row)
        << "row " << r;
  }
  // Each row holds five runs (3, 2, 9, 2 and 4 pixels, 20 in all), which takes five pairs or 10
  // bytes. With 36 rows, 360 bytes means that no run is split.
  EXPECT_EQ(GreyBar.size, 360);
}

TEST(WidgetTiles, QuitButtonIsABevelledGreyButton) {
  const TilePixels button = ReadPairTile(QuitButton, 39, 94);
  const std::set<uint8_t> greys = {0, 1, 159, 167, 251, 252, 253, 254, 255};
  // This is a one-way check: a colour outside the set fails, but a grey that the button doesn't
  // use is no error. The cast prints the colour as a number, since a uint8_t would be streamed as
  // a character.
  for (uint8_t c : Colours(button)) EXPECT_TRUE(greys.count(c)) << int(c);
  // A black outline, shaded top and left, lit bottom and right.
  for (int c = 0; c < 39; ++c) {
    EXPECT_EQ(button.at(0, c), 0);
    EXPECT_EQ(button.at(93, c), 0);
  }
  // One sample per side, taken near its middle and one pixel inside the outline: row 1, column 1,
  // row 92 and column 37 of a tile whose last row is 93 and last column 38.
  EXPECT_EQ(button.at(1, 19), 251);
  EXPECT_EQ(button.at(47, 1), 251);
  EXPECT_EQ(button.at(92, 19), 254);
  EXPECT_EQ(button.at(47, 37), 254);
  // Lettering down the middle of the face.
  const auto ink = std::count(button.px.begin(), button.px.end(), 1);
  EXPECT_GT(ink, 300);
}

TEST(GlyphTiles, AreInkOnBackground) {
  const ImageData* glyphs[] = {
      &LetterA, &LetterB, &LetterC, &LetterD, &LetterE, &LetterF, &LetterG,
      &LetterH, &LetterI, &LetterJ, &LetterK, &LetterL, &LetterM, &LetterN,
      &LetterO, &LetterP, &LetterQ, &LetterR, &LetterS, &LetterT, &LetterU,
      &LetterV, &LetterW, &LetterX, &LetterY, &LetterZ, &Space,   &Number0,
      &Number1, &Number2, &Number3, &Number4, &Number5, &Number6, &Number7,
      &Number8, &Number9};
  // The list has 26 letters, the space and 10 digits, 37 glyphs. Two pairs share their pixels and
  // fold together in the set, which leaves 35.
  std::set<std::vector<uint8_t>> distinct;
  for (const ImageData* g : glyphs) {
    // Glyphs are stored as 25 plain pixels, 5 by 5, with no count bytes, so ReadPairTile doesn't
    // apply. The size has to be asserted first, because the next line reads 25 bytes whatever the
    // tile holds.
    ASSERT_EQ(g->size, 25);
    const std::vector<uint8_t> px(g->bytes, g->bytes + 25);
    for (uint8_t v : px) EXPECT_TRUE(v == 35 || v == 228);
    distinct.insert(px);
  }
  // Only O and 0, and S and 5, share their pixels.
  EXPECT_EQ(distinct.size(), 35u);
  EXPECT_TRUE(std::equal(LetterO.bytes, LetterO.bytes + 25, Number0.bytes));
  EXPECT_TRUE(std::equal(LetterS.bytes, LetterS.bytes + 25, Number5.bytes));
  // The space is all 228, which makes 228 the background and 35 the ink.
  EXPECT_EQ(std::count(Space.bytes, Space.bytes + 25, 228), 25);
  // The table's 1: a centred stem on a full-width foot.
  const std::vector<uint8_t> one(Number1.bytes, Number1.bytes + 25);
  EXPECT_EQ(one,
            (std::vector<uint8_t>{228, 228, 35,  228, 228, 228, 35,  35,  228,
                                  228, 228, 228, 35,  228, 228, 228, 228, 35,
                                  228, 228, 35,  35,  35,  35,  35}));
}

}  // namespace
}  // namespace gfx_test
