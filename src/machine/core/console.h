// The 80x25 text console and the standard output stream.
//
// The two channels differ the way they did under DOS: console writes go
// straight to the text screen at the cursor in the current colour and never
// follow a redirection; standard output goes to the process's stdout (and
// so follows a redirection) and shows on the text screen, in the colours
// already there, only while stdout is not redirected.
#pragma once

#include <cstdint>

namespace pc {

struct TextCell {
  uint8_t character;
  uint8_t attribute;  // low nibble foreground colour, high nibble background
};

// Fills the text screen with blanks in the current text colour and puts the
// cursor at column 1, row 1.
void ConsoleClear();

// Colour (0..15) of later console writes.
void ConsoleSetTextColor(int colour);

// Cursor to (column, row), both counted from 1.
void ConsoleGotoXY(int column, int row);

// Writes `text` at the cursor in the current text colour; the cursor moves
// on, wrapping at the line end and scrolling at the bottom.
void ConsoleWrite(const char* text);

// Writes `text` to standard output. Line ends act as CR+LF on the screen.
void StdoutWrite(const char* text);

// DOS console status: true when a character can be read.
bool ConsoleKeyWaiting();

// DOS direct console input without echo: the next character code. Waits
// for a key when none is there.
int ConsoleReadKey();

// The text screen as it is now; row and column from 0. For backends/tests.
TextCell ConsoleCell(int row, int column);

}  // namespace pc
