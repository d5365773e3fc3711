/*
 * Keeps the text screen as one row-by-row array of cells with a 0-based cursor and a write colour.
 * Both kinds of write pass each byte to Put, which moves the cursor and calls Scroll when it drops
 * below the last row, so the cursor is back on the screen before the next byte.
 */
#include "machine/core/text_console.h"

#include <algorithm>

namespace pc {

void TextConsole::Reset() {
  for (TextCell& cell : cells_) cell = {' ', kTextDefaultAttribute};
  cursor_row_ = 0;
  cursor_column_ = 0;
}

void TextConsole::Clear() {
  for (TextCell& cell : cells_) cell = {' ', colour_};
  cursor_row_ = 0;
  cursor_column_ = 0;
}

void TextConsole::GotoXY(int column, int row) {
  if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) {
    return;
  }
  cursor_column_ = column - 1;
  cursor_row_ = row - 1;
}

void TextConsole::Write(const char* text) {
  for (const char* p = text; *p; ++p) {
    Put(static_cast<uint8_t>(*p), colour_, false);
  }
}

void TextConsole::WriteStdout(const char* text) {
  for (const char* p = text; *p; ++p) Put(static_cast<uint8_t>(*p), 0, true);
}

void TextConsole::Scroll() {
  // A forward copy suits this overlap, as the destination starts before the source.
  std::copy(cells_.begin() + kTextColumns, cells_.end(), cells_.begin());
  for (int c = 0; c < kTextColumns; ++c) {
    cells_[Index(kTextRows - 1, c)] = {' ', kTextDefaultAttribute};
  }
  cursor_row_ = kTextRows - 1;
}

void TextConsole::Put(uint8_t ch, uint8_t attribute, bool use_screen_colour) {
  if (ch == '\n') {
    if (use_screen_colour) cursor_column_ = 0;  // DOS stdout: CR+LF
    if (++cursor_row_ >= kTextRows) Scroll();
    return;
  }
  if (ch == '\r') {
    cursor_column_ = 0;
    return;
  }
  if (ch == '\a') return;
  TextCell& cell = cells_[Index(cursor_row_, cursor_column_)];
  cell.character = ch;
  if (!use_screen_colour) cell.attribute = attribute;
  // The wrap comes as soon as the last column is filled, so a character in the bottom right cell
  // scrolls the screen at once.
  if (++cursor_column_ >= kTextColumns) {
    cursor_column_ = 0;
    if (++cursor_row_ >= kTextRows) Scroll();
  }
}

}  // namespace pc
