// Fuzzes the high-score table reader: arbitrary bytes as GLINTER.NHS and
// GLINTER.PHS, read by the entry test, both listings and the sort. No
// read past a field, no write past the frame (the sanitizers watch), and
// the sort always leaves a whole, ordered table.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_machine.h"
#include "machine/dos_files.h"
#include "scores/high_scores.h"
#include "scores/score_record.h"

namespace {

void InstallMachineOnce() {
  fuzzing::FuzzMachine();
  static bool installed = [] {
    // The tables live in a folder of the fuzzer's own, in memory where
    // there is one: every sort ends in a flushed write.
    char shm_pattern[] = "/dev/shm/glinter-fuzz-scores-XXXXXX";
    char tmp_pattern[] = "/tmp/glinter-fuzz-scores-XXXXXX";
    const char* folder = mkdtemp(shm_pattern);
    if (!folder) folder = mkdtemp(tmp_pattern);
    if (!folder || chdir(folder) != 0) std::abort();
    static std::string made = folder;
    std::atexit([] {
      std::remove(kGameTableName);
      std::remove(kSecondTableName);
      rmdir(made.c_str());
    });
    return true;
  }();
  (void)installed;
}

void WriteRaw(const char* name, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InstallMachineOnce();
  if (size < 2) return 0;
  // Two bytes of score, then the file: any length, short or long.
  const unsigned score = data[0] | (data[1] << 8);
  data += 2;
  size -= 2;
  WriteRaw(kGameTableName, data, size);
  WriteRaw(kSecondTableName, data, size);

  const int enters = CheckHighScores(score);
  const PlayerScores before = DecodeRecord(data, size);
  if (enters != (score > before.entry[5].UserScore ? 1 : 0)) std::abort();
  DisplayNormalScores(1);
  DisplayNormalScores(2);
  DisplayScoreHS(score, 90);

  BubbleSortScores();
  // The sorted table is staged until the program waits; write it now, so
  // that the next input's raw file is what the next run reads.
  pc::CommitStagedFiles();
  std::vector<uint8_t> after;
  if (pc::ReadFileBytes(kGameTableName, 200, after) != pc::FileRead::kOk ||
      after.size() != static_cast<size_t>(kRecordBytes)) {
    std::abort();
  }
  const PlayerScores sorted = DecodeRecord(after.data(), after.size());
  for (int i = 0; i + 1 < kTableEntries; ++i) {
    if (sorted.entry[i].UserScore < sorted.entry[i + 1].UserScore) std::abort();
  }
  return 0;
}
