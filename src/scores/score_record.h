// RECORD (structure tag PlayerScores): the high-score table as the program
// holds it, and its 114-byte file image. Entry i (0 to 5 here, 1 to 6 in
// the game's names) has its 17-byte name at byte 19 * i and its score, low
// byte first, at byte 19 * i + 17. The (de)serialisation is done byte by
// byte so that the layout never depends on the compiler's packing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "scores/high_scores.h"

struct ScoreEntry {
  // The name as stored: letters and spaces ended by a NUL. A damaged file
  // may hold a field with no NUL at all; every reader stops at the
  // field's end.
  uint8_t UserName[kNameBytes] = {};
  uint16_t UserScore = 0;
};

struct PlayerScores {
  std::array<ScoreEntry, kTableEntries> entry{};
};

using RecordBytes = std::array<uint8_t, kRecordBytes>;

// Reads a record from the first `size` bytes of `bytes`. Bytes a short
// file lacks read as zero: a missing name is empty, a missing score 0.
// Bytes past 114 are not looked at.
PlayerScores DecodeRecord(const uint8_t* bytes, size_t size);

// The record's file image.
RecordBytes EncodeRecord(const PlayerScores& table);

// The table a new file is created with: six names and 200, 150, 120, 90,
// 50, 30; the bytes after each name's NUL are zero.
PlayerScores DefaultTable();

// Copies a name up to and including its NUL, and never more than the 17
// bytes of a field; the rest of `to` keeps what it held.
void CopyName(uint8_t (&to)[kNameBytes], const uint8_t (&from)[kNameBytes]);
