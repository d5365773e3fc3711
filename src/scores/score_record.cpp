/*
 * Converts the score table between its in-memory form and its fixed-size file image, and supplies
 * the default table. Decoding and encoding walk the same entry layout, so a change to one must be
 * matched in the other.
 */
#include "scores/score_record.h"

#include <cstring>

namespace {

constexpr int kEntryBytes = kNameBytes + 2;

struct DefaultEntry {
  const char* name;
  uint16_t score;
};

constexpr DefaultEntry kDefaultEntries[kTableEntries] = {
    {"BARTHOLD QUENBY", 200}, {"MORVEN TALISK", 150},  {"ISOLDE FARQIN", 120},
    {"OSWIN DRAVELHOLM", 90}, {"ROSALIND VETTEN", 50}, {"ANSEL KORRIGAN", 30},
};

}  // namespace

// Stops the build if the name, score or table size changes without the record size: 19 bytes times
// 6 entries is 114.
static_assert(kEntryBytes * kTableEntries == kRecordBytes);

PlayerScores DecodeRecord(const uint8_t* bytes, size_t size) {
  RecordBytes image{};
  // An empty read may come with no buffer at all.
  if (size > 0) {
    // The copy is capped at both ends, and the zeros set above stand in for whatever a short file
    // lacks.
    std::memcpy(image.data(), bytes, size < image.size() ? size : image.size());
  }
  PlayerScores table;
  for (int i = 0; i < kTableEntries; ++i) {
    const uint8_t* field = image.data() + kEntryBytes * i;
    ScoreEntry& e = table.entry[static_cast<size_t>(i)];
    std::memcpy(e.UserName, field, kNameBytes);
    // The low byte comes first: 0x2C then 0x01 gives 0x012C, a score of 300.
    e.UserScore =
        static_cast<uint16_t>(field[kNameBytes] | (field[kNameBytes + 1] << 8));
  }
  return table;
}

RecordBytes EncodeRecord(const PlayerScores& table) {
  RecordBytes image{};
  for (int i = 0; i < kTableEntries; ++i) {
    uint8_t* field = image.data() + kEntryBytes * i;
    const ScoreEntry& e = table.entry[static_cast<size_t>(i)];
    std::memcpy(field, e.UserName, kNameBytes);
    field[kNameBytes] = static_cast<uint8_t>(e.UserScore & 0xFF);
    field[kNameBytes + 1] = static_cast<uint8_t>(e.UserScore >> 8);
  }
  return image;
}

PlayerScores DefaultTable() {
  PlayerScores table;
  for (int i = 0; i < kTableEntries; ++i) {
    const DefaultEntry& d = kDefaultEntries[i];
    ScoreEntry& e = table.entry[static_cast<size_t>(i)];
    // The + 1 copies the NUL too, so a default name may have at most 16 characters; the fourth has
    // exactly 16 and fills its field.
    std::memcpy(e.UserName, d.name, std::strlen(d.name) + 1);
    e.UserScore = d.score;
  }
  return table;
}

void CopyName(uint8_t (&to)[kNameBytes], const uint8_t (&from)[kNameBytes]) {
  for (int i = 0; i < kNameBytes; ++i) {
    // Copied before the test, so the NUL itself reaches the target.
    to[i] = from[i];
    if (from[i] == 0) break;
  }
}
