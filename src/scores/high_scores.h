// The high-score table and its routines.
#pragma once

#include <cstdint>

#include "platform/image.h"

constexpr const char* kGameTableName = "GLINTER.NHS";
constexpr const char* kSecondTableName = "GLINTER.PHS";

// RECORD (tag PlayerScores): six entries of a 17-byte NUL-terminated name
// and an unsigned 16-bit score, low byte first; 114 bytes on disk.
constexpr int kTableEntries = 6;
constexpr int kNameBytes = 17;
constexpr int kRecordBytes = 114;

// The end-of-game test: 1 when the unsigned 16-bit Score is greater than
// the sixth score of GLINTER.NHS (read afresh, created when missing), else
// 0. A tie with the sixth entry, and a score of 0, never enter.
int CheckHighScores(unsigned Score);

// Draws a 5x5 glyph tile opaque with its top-left pixel at p in the mode
// 13h frame (320 bytes a row).
void ReadLetterLine(uint8_t* p, ImageData PCX);

// The name entry, after CheckHighScores said 1: draws the player's picture
// (PlayerHS1 or PlayerHS2) over the prompt area, takes keys until Enter (at
// most 16 letters and spaces, Backspace erases), stores the name and Score
// as entry 6 of GLINTER.NHS and sorts the table. The picture with the name
// stays on screen. A table that cannot be written is left as it was. The
// table is read again at Enter, as another game in the same folder may
// have changed it, and read, changed and written as one update; a score
// that no longer beats its entry 6 leaves it as it is, and the player is
// told on standard error.
void WriteHighScores(ImageData PCX, unsigned Score);

// Sorts GLINTER.NHS by score, highest first, ties in their old order, and
// writes it back, also when nothing moved.
void BubbleSortScores();

// Draws listing 1 (GLINTER.NHS) or 2 (GLINTER.PHS) over the picture the
// menu has just drawn: six names from column 68 and scores ending at
// column 265, on rows 90 to 149. Returns at once.
void DisplayNormalScores(int HSListing);

// Draws Score in digit glyphs at row Vertical, units at column 249,
// followed by two zero glyphs (every score shows a hundred times its
// value).
void DisplayScoreHS(unsigned Score, int Vertical);
