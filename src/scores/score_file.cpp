#include "scores/score_file.h"

#include <vector>

#include "machine/core/dos_files.h"

namespace {

PlayerScores ReadTable(const char* FileNamePtr, pc::FileRead read,
                       const std::vector<uint8_t>& bytes) {
  switch (read) {
    case pc::FileRead::kOk:
      return DecodeRecord(bytes.data(), bytes.size());
    case pc::FileRead::kMissing: {
      // The DOS code created the table whenever the open failed; only a
      // file that is really missing is created here, so that a table the
      // program cannot read is never overwritten with the defaults.
      const PlayerScores table = DefaultTable();
      WriteScoreFile(FileNamePtr, table);
      return table;
    }
    case pc::FileRead::kUnreadable:
      break;
  }
  return DefaultTable();
}

}  // namespace

PlayerScores OpenFile(const char* FileNamePtr) {
  std::vector<uint8_t> bytes;
  const pc::FileRead read = pc::ReadFileBytes(FileNamePtr, kRecordBytes, bytes);
  return ReadTable(FileNamePtr, read, bytes);
}

PlayerScores OpenFileForUpdate(const char* FileNamePtr) {
  std::vector<uint8_t> bytes;
  const pc::FileRead read =
      pc::ReadFileBytesForUpdate(FileNamePtr, kRecordBytes, bytes);
  return ReadTable(FileNamePtr, read, bytes);
}

bool WriteScoreFile(const char* FileNamePtr, const PlayerScores& table) {
  // A name read from a damaged file may fill its whole field with no NUL.
  // The table this program writes always ends every name within its
  // field, so such a name keeps its first 16 characters.
  PlayerScores mended = table;
  for (ScoreEntry& e : mended.entry) {
    bool ended = false;
    for (uint8_t c : e.UserName) ended = ended || c == 0;
    if (!ended) e.UserName[kNameBytes - 1] = 0;
  }
  const RecordBytes image = EncodeRecord(mended);
  // Staged, not written at once: the name entry and the sort that follows
  // it rewrite the table back to back, and only the sorted table is to
  // reach the disk, in one replacement, when the game next waits.
  return pc::StageFileReplacement(FileNamePtr, image.data(), image.size());
}
