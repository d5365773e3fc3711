#include "scores/score_file.h"

#include <vector>

#include "machine/dos_files.h"

PlayerScores OpenFile(const char* FileNamePtr) {
  std::vector<uint8_t> bytes;
  switch (pc::ReadFileBytes(FileNamePtr, kRecordBytes, bytes)) {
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

bool WriteScoreFile(const char* FileNamePtr, const PlayerScores& table) {
  const RecordBytes image = EncodeRecord(table);
  return pc::ReplaceFileAtomically(FileNamePtr, image.data(), image.size());
}
