// Links planted in the game's folder by someone who may write it: at the
// names a temporary file could have, or at the file's own name. The file
// they point to is never touched, whichever file the game writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "machine/core/dos_files.h"
#include "machine/core/printer.h"
#include "platform/settings.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"
#include "support/test_machine.h"

namespace {

using testing_support::TempFolder;
using testing_support::TestMachine;
using Bytes = std::vector<uint8_t>;

struct Writer {
  const char* label;
  const char* name;
  std::function<void()> write;  // runs on a test machine
};

std::vector<Writer> Writers() {
  return {
      {"Settings", kSettingsFileName, [] { SaveSettings(); }},
      {"GameTable", kGameTableName,
       [] { WriteScoreFile(kGameTableName, DefaultTable()); }},
      // The second table is only ever written when missing.
      {"SecondTable", kSecondTableName, [] { OpenFile(kSecondTableName); }},
      {"Recording", "session.replay",
       [] {
         const uint8_t text[] = "glinter-replay 1\n";
         pc::ReplaceFileAtomically("session.replay", text, sizeof text - 1);
       }},
      {"Screenshot", "GLINTER-001.png",
       [] {
         const uint8_t png[] = {0x89, 'P', 'N', 'G'};
         pc::CreateFileAtomically("GLINTER-001.png", png, sizeof png);
       }},
  };
}

class PlantedLinks : public testing::TestWithParam<Writer> {};

TEST_P(PlantedLinks, AtTheTemporaryNamesTheTargetIsUntouched) {
  const Writer& w = GetParam();
  TempFolder folder;
  const Bytes victim = {'m', 'i', 'n', 'e'};
  folder.Write("victim", victim);
  const std::string pid = std::to_string(::getpid());
  const std::string base = w.name;
  // Every name an attacker can know in advance: the pid is public, the
  // rest of the temporary's name is not.
  for (const std::string& planted :
       {base + ".tmp" + pid, base + ".tmp", "." + base + ".tmp",
        "." + base + "." + pid + ".0000000000000000.glinter-tmp"}) {
    std::filesystem::create_symlink(folder.path() + "/victim", planted);
  }
  TestMachine m;
  ASSERT_EQ(m.Run(w.write), TestMachine::Ended::kReturned);
  EXPECT_EQ(folder.Read("victim"), victim);
  EXPECT_FALSE(std::filesystem::is_symlink(w.name));
  EXPECT_TRUE(std::filesystem::is_regular_file(w.name));
  EXPECT_NE(folder.Read(w.name), victim);
}

TEST_P(PlantedLinks, AtTheFilesOwnNameByAnotherUserTheTargetIsUntouched) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant as another user";
  const Writer& w = GetParam();
  TempFolder folder;
  const Bytes victim = {'m', 'i', 'n', 'e'};
  folder.Write("victim", victim);
  std::filesystem::create_symlink(folder.path() + "/victim", w.name);
  ASSERT_EQ(::lchown(w.name, files_test::kNobody, files_test::kNogroup), 0);
  TestMachine m;
  m.Run(w.write);
  EXPECT_EQ(folder.Read("victim"), victim);
  EXPECT_TRUE(std::filesystem::is_symlink(w.name));
}

INSTANTIATE_TEST_SUITE_P(Files, PlantedLinks, testing::ValuesIn(Writers()),
                         [](const auto& info) { return info.param.label; });

TEST(PlantedLinks, PrinterNeverWritesThroughAnotherUsersLinkOrIntoAFifo) {
  TempFolder folder;
  const Bytes victim = {'m', 'i', 'n', 'e'};
  folder.Write("victim", victim);
  TestMachine m;
  if (::geteuid() == 0) {
    std::filesystem::create_symlink(folder.path() + "/victim",
                                    pc::kPrinterFileName);
    ASSERT_EQ(::lchown(pc::kPrinterFileName, files_test::kNobody,
                       files_test::kNogroup),
              0);
    m.Run([] { pc::TheMachine().PrinterWrite("credit\n"); });
    EXPECT_EQ(folder.Read("victim"), victim);
    std::filesystem::remove(pc::kPrinterFileName);
  }
  // A FIFO with nobody reading would block an ordinary open for ever.
  ASSERT_EQ(::mkfifo(pc::kPrinterFileName, 0666), 0);
  EXPECT_EQ(m.Run([] { pc::TheMachine().PrinterWrite("credit\n"); }),
            TestMachine::Ended::kReturned);
}

}  // namespace
