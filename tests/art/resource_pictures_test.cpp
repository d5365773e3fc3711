// GLINTER.DAT as the builder writes it: its blocks against the size table,
// every picture against its rectangle, the places the game draws over
// against the colours they must show, and the tiles cut from the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <vector>

#include "dat_pictures.h"
#include "gfx/tiles.h"
#include "platform/resources.h"

namespace art_test {
namespace {

TEST(ResourceFile, IsTheBlocksOfTheSizeTable) {
  const auto size = std::filesystem::file_size(GLINTER_DAT_PATH);
  const long sum = std::accumulate(
      kResourceBlockSizes, kResourceBlockSizes + kResourceBlockCount, 0L);
  EXPECT_EQ(static_cast<long>(size), sum);
  for (int k = 0; k < kResourceBlockCount; ++k) {
    // Positions within a picture are 16-bit counts.
    EXPECT_GT(kResourceBlockSizes[k], 0) << kBlocks[k].name;
    EXPECT_LT(kResourceBlockSizes[k], 65536) << kBlocks[k].name;
  }
  ASSERT_EQ(Blocks().size(), 36u);
}

TEST(ResourceFile, EveryPictureFillsExactlyItsRectangle) {
  for (int k = 0; k < 36; ++k) {
    std::vector<uint8_t> px;
    std::string why;
    EXPECT_TRUE(DecodePcx(Blocks().at(static_cast<size_t>(k)), kBlocks[k].width,
                          kBlocks[k].rows, px, why))
        << "block " << k + 1 << " " << kBlocks[k].name << ": " << why;
  }
}

// Places the game draws over must show the colour its tiles expect, so an
// undrawn place looks clean and a glyph's paper merges with the picture.
TEST(ResourcePictures, PlacesDrawnOverShowTheirColour) {
  struct Place {
    const char* picture;
    int x1, y1, x2, y2;
    uint8_t colour;
  };
  std::vector<Place> places = {
      // Score fields, five places and two fixed zeros per player.
      {"MainScreen", 209, 114, 263, 120, 172},
      {"MainScreen", 209, 144, 263, 150, 172},
      // The name cells of the high-score entry.
      {"PlayerHS1", 138, 75, 232, 79, 228},
      {"PlayerHS2", 138, 75, 232, 79, 228},
  };
  // The six lines of each listing: names from column 68, scores to 265.
  for (int line = 0; line < 6; ++line) {
    const int top = 90 + 11 * line;
    places.push_back({"HighScore1", 68, top, 265, top + 4, 228});
    places.push_back({"HighScore2", 68, top, 265, top + 4, 228});
  }
  for (const Place& place : places) {
    const Picture p = Decoded(place.picture);
    int wrong = 0;
    for (int y = place.y1; y <= place.y2; ++y)
      for (int x = place.x1; x <= place.x2; ++x)
        wrong += p.At(x, y) != place.colour;
    EXPECT_EQ(wrong, 0) << place.picture << " at " << place.x1 << ","
                        << place.y1;
  }
}

TEST(ResourcePictures, GameScreenGapsHoldTheGreyBar) {
  // The bar's pixels, decoded from its (count, value) pairs.
  std::vector<uint8_t> bar;
  for (int i = 0; i + 1 < GreyBar.size; i += 2)
    bar.insert(bar.end(), GreyBar.bytes[i], GreyBar.bytes[i + 1]);
  ASSERT_GE(bar.size(), 20u * 35);
  const Picture p = Decoded("MainScreen");
  for (int gap : {89, 149, 209})
    for (int y = 52; y <= 86; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_EQ(p.At(gap + x, y), bar[static_cast<size_t>((y - 52) * 20 + x)])
            << "column " << gap + x << " row " << y;
}

TEST(ShineTiles, FramesAreTheSplashWithTheirSparkle) {
  struct Spot {
    const ImageData* frames[3];
    int left, top;
  };
  const Spot kSpots[] = {
      {{&C_Shine1, &C_Shine2, &C_Shine3}, 7, 84},
      {{&S_Shine1, &S_Shine2, &S_Shine3}, 243, 89},
      {{&E_Shine1, &E_Shine2, &E_Shine3}, 75, 63},
      {{&I_Shine1, &I_Shine2, &I_Shine3}, 178, 85},
      {{&L_Shine1, &L_Shine2, &L_Shine3}, 69, 84},
      {{&O_Shine1, &O_Shine2, &O_Shine3}, 134, 83},
      {{&E_Shine1, &E_Shine2, &E_Shine3}, 123, 89},
      {{&A_Shine1, &A_Shine2, &A_Shine3}, 203, 63},
      {{&N_Shine1, &N_Shine2, &N_Shine3}, 159, 63},
  };
  // Sparkle cells of frames 2 and 3, as rows of marks.
  const char* kSparkles[2][6] = {
      {".......", "...#...", "...#...", ".#####.", "...#...", "...#..."},
      {"...#...", "...#...", "..###..", "#######", "..###..", "...#..."}};
  const Picture splash = Decoded("VelScreen");
  for (const Spot& spot : kSpots) {
    SCOPED_TRACE(testing::Message() << "spot " << spot.left << "," << spot.top);
    for (const ImageData* frame : spot.frames) ASSERT_EQ(frame->size, 49);
    // Only six rows are drawn; above the splash the screen is black.
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 7; ++c) {
        const uint8_t under = splash.At(spot.left + c, spot.top + r);
        EXPECT_EQ(spot.frames[0]->bytes[r * 7 + c], under) << r << "," << c;
        for (int f = 1; f <= 2; ++f) {
          const bool sparkle = kSparkles[f - 1][r][c] == '#';
          EXPECT_EQ(spot.frames[f]->bytes[r * 7 + c], sparkle ? 255 : under)
              << "frame " << f + 1 << " at " << r << "," << c;
        }
      }
    // The twinkle falls on a letter: the centre of the spot is not black.
    EXPECT_NE(splash.At(spot.left + 3, spot.top + 3), 0);
  }
}

}  // namespace
}  // namespace art_test
