/*
 * Composes small graphics frames and text screens into ARGB pixels and compares chosen pixels,
 * cells or whole pictures with values worked out by hand or from the font and palette. The
 * graphics tests start from a one-colour frame and an all-zero DAC, the text tests from a blank
 * screen. The calls that compose a range of rows are held to the same picture as the whole-screen
 * calls.
 */
#include "machine/present/screen_composer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "machine/core/default_palette.h"

extern const uint8_t kTextModeFont[256][16];

namespace {

using pc::ComposeGraphics;
using pc::ComposeText;
using pc::kTextPixelWidth;
using pc::TextScreen;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Each pixel starts as palette entry 5 and each DAC byte as 0, so the picture is black until a
// test sets entry 5.
struct Graphics {
  std::vector<uint8_t> frame = std::vector<uint8_t>(pc::kFrameBytes, 5);
  std::array<uint8_t, pc::kDacBytes> dac{};
  std::vector<uint32_t> out = std::vector<uint32_t>(pc::kFrameBytes);
  uint32_t At(int x, int y) const {
    return out[static_cast<size_t>(y * pc::kScreenWidth + x)];
  }
};

TEST(ComposeGraphics, FrameThroughTheDacWithSixBitsSpread) {
  Graphics g;
  // An entry is three DAC bytes in red, green, blue order, so entry 5 starts at byte 15.
  g.dac[5 * 3 + 0] = 63;
  g.dac[5 * 3 + 1] = 32;
  g.dac[5 * 3 + 2] = 1;
  g.frame[7] = 0;
  ComposeGraphics(g.frame.data(), g.dac.data(), false, {0, 0, 0}, g.out.data());
  // (v << 2) | (v >> 4): 63 -> 255, 32 -> 130, 1 -> 4.
  EXPECT_EQ(g.At(0, 0), 0xFFFF8204u);
  EXPECT_EQ(g.At(7, 0), kBlack);
  EXPECT_EQ(g.At(319, 199), 0xFFFF8204u);
}

TEST(ComposeGraphics, ArrowTipAtTheDriverPositionOnlyWhenVisible) {
  Graphics g;
  const std::vector<uint8_t> before = g.frame;
  // Driver X 200 is pixel column 100.
  ComposeGraphics(g.frame.data(), g.dac.data(), true, {0, 200, 50},
                  g.out.data());
  EXPECT_EQ(g.At(100, 50), kBlack) << "outline at the tip";
  // The picture is black here as well, so this white pixel is the one that shows the arrow was
  // drawn.
  EXPECT_EQ(g.At(101, 52), kWhite) << "fill inside the arrow";
  EXPECT_EQ(g.At(99, 50), kBlack) << "palette black left of the tip";
  EXPECT_EQ(g.At(110, 51), kBlack) << "see-through right of the arrow";
  EXPECT_EQ(g.frame, before) << "the game's frame is never drawn into";

  ComposeGraphics(g.frame.data(), g.dac.data(), false, {0, 200, 50},
                  g.out.data());
  // The same buffer is composed again, so black here also means the earlier arrow was painted
  // over.
  EXPECT_EQ(g.At(101, 52), kBlack);
}

TEST(ComposeGraphics, ArrowClippedAtTheBottomRight) {
  Graphics g;
  g.dac[5 * 3] = 63;  // a red picture, so every arrow pixel shows
  ComposeGraphics(g.frame.data(), g.dac.data(), true, {0, 638, 199},
                  g.out.data());
  // Driver X 638 is column 319, which puts the tip on the last pixel and the rest of the arrow
  // outside.
  EXPECT_EQ(g.At(319, 199), kBlack);
  EXPECT_EQ(g.At(318, 198), 0xFFFF0000u);
}

// A present recomposes only the rows that changed: composing in bands must
// give the whole picture, the arrow split across a band's edge included.
TEST(ComposeGraphics, BandsMakeTheWholePicture) {
  Graphics whole;
  // 320 is not a multiple of 7, so each row starts 5 entries on from the one above, and a picture
  // off by a row would not match.
  for (size_t i = 0; i < whole.frame.size(); ++i) {
    whole.frame[i] = static_cast<uint8_t>(i % 7);
  }
  for (size_t i = 0; i < whole.dac.size(); ++i) {
    whole.dac[i] = static_cast<uint8_t>(i % 64);
  }
  const pc::MouseState mouse{0, 100, 95};  // the arrow spans rows 95..110
  ComposeGraphics(whole.frame.data(), whole.dac.data(), true, mouse,
                  whole.out.data());
  Graphics banded = whole;
  // Composed pixels have alpha 0xFF, so a 0 left here marks a pixel no band wrote.
  std::fill(banded.out.begin(), banded.out.end(), 0u);
  // The end row is not included: the bands are rows 0..99, 100..102 and 103..199.
  for (const auto& [first, end] :
       {std::pair{0, 100}, std::pair{100, 103}, std::pair{103, 200}}) {
    pc::ComposeGraphicsRows(banded.frame.data(), banded.dac.data(), true, mouse,
                            first, end, banded.out.data());
  }
  EXPECT_EQ(banded.out, whole.out);
  // A band leaves every other row as it was.
  std::fill(banded.out.begin(), banded.out.end(), 0u);
  pc::ComposeGraphicsRows(banded.frame.data(), banded.dac.data(), true, mouse,
                          100, 103, banded.out.data());
  EXPECT_EQ(banded.At(105, 99), 0u);
  EXPECT_EQ(banded.At(105, 103), 0u);
  // Driver X 100 is column 50, so this is the tip's column, six rows below the tip.
  EXPECT_EQ(banded.At(50, 101), whole.At(50, 101));
}

TextScreen BlankText() {
  TextScreen screen{};
  for (auto& row : screen.cells) {
    for (auto& cell : row) cell = {' ', 0x07};
  }
  screen.cursor_row = 24;
  screen.cursor_column = 79;
  screen.blink_on = false;
  return screen;
}

// The pixels of one cell: rows of 8.
std::vector<uint32_t> CellPixels(const std::vector<uint32_t>& out, int row,
                                 int column) {
  std::vector<uint32_t> cell;
  for (int line = 0; line < 16; ++line) {
    for (int bit = 0; bit < 8; ++bit) {
      cell.push_back(out[static_cast<size_t>(
          (row * 16 + line) * kTextPixelWidth + column * 8 + bit)]);
    }
  }
  return cell;
}

TEST(ComposeText, GlyphInItsColoursAtItsCell) {
  TextScreen screen = BlankText();
  screen.cells[2][0] = {'V', 0x03};   // cyan on black, as "VGA Detected"
  // 0x1B holds the background, 1, in its high four bits and the foreground, 11, in the low four.
  screen.cells[14][5] = {'G', 0x1B};  // light cyan on blue
  std::vector<uint32_t> out(kTextPixelWidth * pc::kTextPixelHeight);
  ComposeText(screen, out.data());

  const uint32_t cyan = pc::ArgbFromDac(pc::kTextPalette[3]);
  const uint32_t light_cyan = pc::ArgbFromDac(pc::kTextPalette[11]);
  const uint32_t blue = pc::ArgbFromDac(pc::kTextPalette[1]);
  EXPECT_EQ(cyan, 0xFF00AAAAu);
  for (const auto& [row, column, ch, fg, bg] :
       {std::tuple{2, 0, 'V', cyan, kBlack},
        std::tuple{14, 5, 'G', light_cyan, blue}}) {
    const std::vector<uint32_t> cell = CellPixels(out, row, column);
    for (int line = 0; line < 16; ++line) {
      for (int bit = 0; bit < 8; ++bit) {
        // The top bit of a font byte is the glyph's leftmost pixel.
        const bool on =
            kTextModeFont[static_cast<uint8_t>(ch)][line] & (0x80 >> bit);
        EXPECT_EQ(cell[static_cast<size_t>(line * 8 + bit)], on ? fg : bg)
            << ch << " line " << line << " bit " << bit;
      }
    }
  }
  // A blank cell stays all background.
  for (uint32_t px : CellPixels(out, 0, 0)) EXPECT_EQ(px, kBlack);
}

TEST(ComposeText, CursorUnderlineAndMouseCell) {
  TextScreen screen = BlankText();
  screen.cursor_row = 14;
  screen.cursor_column = 36;
  screen.blink_on = true;
  screen.mouse_visible = true;
  // The driver counts 8 units a cell both ways: 320 / 8 = 40 and 100 / 8 = 12.
  screen.mouse = {0, 320, 100};  // cell (12, 40)
  std::vector<uint32_t> out(kTextPixelWidth * pc::kTextPixelHeight);
  ComposeText(screen, out.data());
  const uint32_t grey = pc::ArgbFromDac(pc::kTextPalette[7]);
  const std::vector<uint32_t> cursor = CellPixels(out, 14, 36);
  EXPECT_EQ(cursor[12 * 8], kBlack);
  EXPECT_EQ(cursor[13 * 8], grey);
  EXPECT_EQ(cursor[14 * 8 + 7], grey);
  EXPECT_EQ(cursor[15 * 8], kBlack);
  // The driver's text cursor inverts the cell: grey background.
  for (uint32_t px : CellPixels(out, 12, 40)) EXPECT_EQ(px, grey);

  // Composed a row at a time, the same picture.
  std::vector<uint32_t> rows(out.size(), 0u);
  for (int row = 0; row < pc::kTextRows; ++row) {
    pc::ComposeTextRows(screen, row, row + 1, rows.data());
  }
  EXPECT_EQ(rows, out);
}

}  // namespace
