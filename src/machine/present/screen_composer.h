// Turns the machine's video state into true-colour pictures for the
// window: the mode 13h frame through the DAC, the text screen through the
// font, each with the mouse driver's cursor drawn over it. The frame the
// game reads is never touched.
#pragma once

#include <cstdint>

#include "machine/core/backend.h"
#include "machine/core/console.h"
#include "machine/core/machine_facts.h"
#include "machine/core/mouse.h"

namespace pc {

// Text mode is drawn with 8x16 glyphs.
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr int kTextPixelWidth = kTextColumns * kGlyphWidth;  // 640
constexpr int kTextPixelHeight = kTextRows * kGlyphHeight;   // 400

// ARGB8888 pixel from 6-bit VGA components.
uint32_t ArgbFromDac(const uint8_t* rgb6);

// 320x200 ARGB8888 into `out`: `frame` through `dac` (6-bit), and the
// arrow with its tip at the driver position when `cursor_visible`.
void ComposeGraphics(const uint8_t* frame, const uint8_t* dac,
                     bool cursor_visible, MouseState mouse, uint32_t* out);
// The same for rows [first_row, end_row) only; the rest of `out` is left
// as it was.
void ComposeGraphicsRows(const uint8_t* frame, const uint8_t* dac,
                         bool cursor_visible, MouseState mouse, int first_row,
                         int end_row, uint32_t* out);
// The rows [first, end) the arrow covers with its tip at `mouse`.
void ArrowRows(MouseState mouse, int& first, int& end);

struct TextScreen {
  TextCell cells[kTextRows][kTextColumns];
  int cursor_row;
  int cursor_column;
  bool blink_on;       // phase of the blinking hardware cursor
  bool mouse_visible;  // the driver's text cursor (an inverted cell)
  MouseState mouse;
};

// The text screen of `screen` (mode 3), the hardware cursor blinked off.
TextScreen TextScreenOf(const ScreenView& screen);

// True when `a` and `b` show the same picture: the same cells, cursor and
// blink phase, and the driver's text cursor in the same cell (or hidden in
// both).
bool SameTextPicture(const TextScreen& a, const TextScreen& b);

// 640x400 ARGB8888 into `out`: every cell in its foreground and
// background colour, the underline cursor while `blink_on`.
void ComposeText(const TextScreen& screen, uint32_t* out);
// The same for the text rows [first_row, end_row) only (pixel rows 16
// times those); the rest of `out` is left as it was.
void ComposeTextRows(const TextScreen& screen, int first_row, int end_row,
                     uint32_t* out);
// The text row the driver's text cursor is in (the mouse's cell row).
int MouseTextRow(MouseState mouse);

}  // namespace pc
