// The trace holds what the game itself does: its own files are noted as
// "write NAME BYTES", while the port's files (a screenshot, a recording,
// the desktop's settings, a snapshot) are written by the same atomic
// write and never appear there, even while a traced session runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/core/dos_files.h"
#include "machine/host_files/atomic_write.h"
#include "support/test_machine.h"

namespace {

using testing_support::TempFolder;
using testing_support::TestMachine;

TEST(HostFilesOffTrace, OnlyTheGamesOwnWritesAreTraced) {
  TempFolder folder;
  TestMachine m;
  const std::vector<uint8_t> bytes = {1, 2, 3};
  struct Write {
    const char* what;
    bool (*write)(const char* name, const std::vector<uint8_t>& bytes);
    const char* name;
    bool traced;
  };
  const Write writes[] = {
      {"a game file",
       [](const char* name, const std::vector<uint8_t>& b) {
         return pc::SaveGameFile(name, b.data(), b.size());
       },
       "GLINT2_1.CFG", true},
      {"a screenshot",
       [](const char* name, const std::vector<uint8_t>& b) {
         return pc::CreateFileAtomically(name, b.data(), b.size());
       },
       "GLINTER-001.png", false},
      {"a recording or the desktop's settings",
       [](const char* name, const std::vector<uint8_t>& b) {
         return pc::ReplaceFileAtomically(name, b.data(), b.size());
       },
       "session.replay", false},
  };
  m.Run([&] {
    for (const Write& w : writes) {
      SCOPED_TRACE(w.what);
      ASSERT_TRUE(w.write(w.name, bytes));
    }
  });
  std::vector<std::string> written;
  for (const auto& line : m.Events("write ")) written.push_back(line.event);
  EXPECT_EQ(written, std::vector<std::string>{"write GLINT2_1.CFG 3"});
  for (const Write& w : writes) EXPECT_TRUE(folder.Exists(w.name)) << w.name;
}

}  // namespace
