// The 80x25 text screen of mode 3 as the BIOS and conio keep it: the cells,
// the cursor and the colour of console writes. The machine owns one; it
// traces each write and asks the backend to present after it (the window
// shows text at most once per display refresh, so a run of small writes
// costs one present). Pure state: no clock, no host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "machine/core/console.h"
#include "machine/core/machine_facts.h"

namespace pc {

class TextConsole {
 public:
  TextConsole() { Reset(); }

  // A mode set: every cell blank in light grey on black, cursor home. The
  // colour of console writes stays as it was.
  void Reset();

  // ConsoleClear: every cell blank in the current colour, cursor home.
  void Clear();

  // ConsoleSetTextColor: the colour (0..15) of later console writes.
  void SetColour(int colour) { colour_ = static_cast<uint8_t>(colour & 0x0F); }

  // ConsoleGotoXY: cursor to (column, row), both from 1; a position off
  // the screen is ignored, as conio does.
  void GotoXY(int column, int row);

  // A console write: each character at the cursor in the current colour;
  // "\n" moves down a row (column kept), "\r" to column 0, "\a" is not
  // shown. Wraps at the line end and scrolls at the bottom.
  void Write(const char* text);

  // Standard output shown on the screen: the characters only, in the
  // colours already there; "\n" acts as CR+LF.
  void WriteStdout(const char* text);

  TextCell Cell(int row, int column) const {
    return cells_[Index(row, column)];
  }
  const TextCell* cells() const { return cells_.data(); }
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  int colour() const { return colour_; }

 private:
  // The cell at 0-based `row` and `column` (both on the screen).
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>(row * kTextColumns + column);
  }
  void Put(uint8_t ch, uint8_t attribute, bool use_screen_colour);
  void Scroll();

  std::array<TextCell, kTextColumns * kTextRows> cells_{};
  int cursor_row_ = 0;
  int cursor_column_ = 0;
  uint8_t colour_ = 7;
};

}  // namespace pc
