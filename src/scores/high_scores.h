// The high-score table and its routines.
#pragma once

#include <cstdint>

#include "gfx/image.h"

constexpr const char* kGameTableName = "GLINTER.NHS";
constexpr const char* kSecondTableName = "GLINTER.PHS";

// RECORD (tag PlayerScores): six entries of a 17-byte NUL-terminated name
// and an unsigned 16-bit score, low byte first; 114 bytes on disk.
constexpr int kTableEntries = 6;
constexpr int kNameBytes = 17;
constexpr int kRecordBytes = 114;

int CheckHighScores(unsigned Score);
void ReadLetterLine(uint8_t* p, ImageData PCX);
void WriteHighScores(ImageData PCX, unsigned Score);
void BubbleSortScores();
void DisplayNormalScores(int HSListing);
void DisplayScoreHS(unsigned Score, int Vertical);

// Quotient and remainder of each digit division in DisplayScoreHS (the
// DOS code's div_t record, Great); nothing else reads it.
struct DivResult {
  int16_t quot;
  int16_t rem;
};
extern DivResult Great;
