/*
 * Renders a frame of palette indices or a grid of text cells into 32-bit pixels. Each
 * whole-picture function calls its row-range twin, which first turns the palette into a table of
 * colours and then looks up each pixel. The output buffer is addressed as the full picture even
 * for a few rows, so `out` points at row 0 and not at first_row. Text goes through a TextScreen
 * snapshot, which TextScreenOf fills and SameTextPicture compares.
 */
#include "machine/present/screen_composer.h"

#include <algorithm>
#include <cstring>

#include "machine/core/default_palette.h"
#include "machine/present/mouse_arrow.h"

extern const uint8_t kTextModeFont[256][16];

namespace pc {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// The VGA text cursor of mode 3 covers scan lines 14 and 15 of the cell
// (counted from 1), as the BIOS sets it up.
constexpr int kCursorFirstLine = 13;
constexpr int kCursorLastLine = 14;

// The driver's text cursor: screen mask 77FFh, cursor mask 7700h, so the
// cell keeps its character and blink bit and both colours invert.
constexpr uint8_t kTextCursorXor = 0x77;

}  // namespace

uint32_t ArgbFromDac(const uint8_t* rgb6) {
  return kOpaque | (uint32_t{DacTo8Bit(rgb6[0])} << 16) |
         (uint32_t{DacTo8Bit(rgb6[1])} << 8) | DacTo8Bit(rgb6[2]);
}

void ComposeGraphics(const uint8_t* frame, const uint8_t* dac,
                     bool cursor_visible, MouseState mouse, uint32_t* out) {
  ComposeGraphicsRows(frame, dac, cursor_visible, mouse, 0, kScreenHeight, out);
}

// Clamping both ends keeps the span inside the picture: y = 190 gives [190, 200), and a y past the
// bottom gives an empty span at 200.
void ArrowRows(MouseState mouse, int& first, int& end) {
  first = std::clamp(mouse.y, 0, kScreenHeight);
  end = std::clamp(mouse.y + kArrowSize, 0, kScreenHeight);
}

void ComposeGraphicsRows(const uint8_t* frame, const uint8_t* dac,
                         bool cursor_visible, MouseState mouse, int first_row,
                         int end_row, uint32_t* out) {
  uint32_t colours[kDacEntries];
  for (int i = 0; i < kDacEntries; ++i) colours[i] = ArgbFromDac(dac + 3 * i);
  for (int i = first_row * kScreenWidth; i < end_row * kScreenWidth; ++i) {
    out[i] = colours[frame[i]];
  }
  if (!cursor_visible) return;
  // The arrow goes on last, over the fresh pixels, and gets the same row limits so that it stays
  // within the rows just repainted. X is scaled from driver units to frame pixels; Y is used as it
  // is.
  PaintArrow(out, kScreenWidth, kScreenHeight, mouse.x / kMouseXStep, mouse.y,
             first_row, end_row);
}

void ComposeText(const TextScreen& screen, uint32_t* out) {
  ComposeTextRows(screen, 0, kTextRows, out);
}

// Eight driver units make a row, whatever the glyph height: y = 100 is row 12. The clamp keeps an
// out-of-range mouse on the edge row.
int MouseTextRow(MouseState mouse) {
  return std::clamp(mouse.y / 8, 0, kTextRows - 1);
}

void ComposeTextRows(const TextScreen& screen, int first_row, int end_row,
                     uint32_t* out) {
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = ArgbFromDac(kTextPalette[i]);
  const int mouse_row = MouseTextRow(screen.mouse);
  const int mouse_column = std::clamp(screen.mouse.x / 8, 0, kTextColumns - 1);
  for (int row = first_row; row < end_row; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = screen.cells[row][column];
      uint8_t attribute = cell.attribute;
      if (screen.mouse_visible && row == mouse_row && column == mouse_column) {
        // Attribute 0x1E becomes 0x69: foreground 14 turns to 9 and background 1 to 6, while bits
        // 3 and 7 are kept.
        attribute ^= kTextCursorXor;
      }
      const uint32_t fg = colours[attribute & 0x0F];
      // Bit 7 is the blink bit, so backgrounds are the eight dark colours.
      const uint32_t bg = colours[(attribute >> 4) & 0x07];
      // Both follow the same phase: with blink_on false a blinking character is blanked to its
      // background and the cursor is gone; with it true both show.
      const bool blinking_char = (attribute & 0x80) && !screen.blink_on;
      const bool has_cursor = screen.blink_on && row == screen.cursor_row &&
                              column == screen.cursor_column;
      const uint8_t* glyph = kTextModeFont[cell.character];
      for (int line = 0; line < kGlyphHeight; ++line) {
        uint8_t bits = blinking_char ? 0 : glyph[line];
        if (has_cursor && line >= kCursorFirstLine && line <= kCursorLastLine) {
          bits = 0xFF;
        }
        uint32_t* px = out + (row * kGlyphHeight + line) * kTextPixelWidth +
                       column * kGlyphWidth;
        for (int bit = 0; bit < kGlyphWidth; ++bit) {
          px[bit] = (bits & (0x80 >> bit)) ? fg : bg;
        }
      }
    }
  }
}

TextScreen TextScreenOf(const ScreenView& screen) {
  TextScreen text{};
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      text.cells[row][column] = screen.Cell(row, column);
    }
  }
  text.cursor_row = screen.cursor_row;
  text.cursor_column = screen.cursor_column;
  // Off is a fixed default, not read from `screen`; a caller that wants the cursor drawn sets it
  // afterwards, as TakeText does.
  text.blink_on = false;
  text.mouse_visible = screen.mouse_visible;
  text.mouse = screen.mouse;
  return text;
}

bool SameTextPicture(const TextScreen& a, const TextScreen& b) {
  // The driver's text cursor covers a whole cell: 8 units of X and Y each.
  return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 &&
         a.cursor_row == b.cursor_row && a.cursor_column == b.cursor_column &&
         a.blink_on == b.blink_on && a.mouse_visible == b.mouse_visible &&
         (!a.mouse_visible ||
          (a.mouse.x / 8 == b.mouse.x / 8 && a.mouse.y / 8 == b.mouse.y / 8));
}

}  // namespace pc
