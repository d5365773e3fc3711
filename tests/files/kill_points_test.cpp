// A process killed at any point of a replacement leaves the old file or
// the new one, whole, never a torn or half-done one; and the next start
// removes the temporary file the kill left behind. The kill points are
// the file layer's own steps, so every one is hit, every run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../scores/scores_test_util.h"
#include "child_process.h"
#include "machine/core/dos_files.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"
#include "support/test_machine.h"
#include "temporaries.h"

namespace {

using files_test::ChildResult;
using files_test::RunInChild;
using files_test::Temporaries;
using pc::ReplaceStep;
using testing_support::TempFolder;
using testing_support::TestMachine;
using Bytes = std::vector<uint8_t>;

ReplaceStep g_kill_step;

int KillAtStep(ReplaceStep step) {
  if (step == g_kill_step) ::kill(::getpid(), SIGKILL);
  return 0;
}

struct KillPoint {
  const char* label;
  ReplaceStep step;
  bool new_file_expected;  // the rename had happened
};

const KillPoint kKillPoints[] = {
    {"TemporaryCreated", ReplaceStep::kTemporaryCreated, false},
    {"AfterWriteCall", ReplaceStep::kAfterWriteCall, false},
    {"BeforeRename", ReplaceStep::kBeforeRename, false},
    {"AfterRename", ReplaceStep::kAfterRename, true},
    {"AfterFolderSync", ReplaceStep::kAfterFolderSync, true},
};

class KillPoints : public testing::TestWithParam<KillPoint> {};

// The name entry of A with 31 into a table whose lowest is 1: the entry
// alone would leave A last, below OLD 9, unsorted; only the old table or
// the sorted one may ever be seen.
TEST_P(KillPoints, NameEntryAndSortLeaveTheOldTableOrTheSortedNew) {
  const KillPoint& point = GetParam();
  TempFolder folder;
  const Bytes old_table =
      scores_test::FileImage(scores_test::MakeTable({{"OLD", 50},
                                                     {"OLD", 40},
                                                     {"OLD", 30},
                                                     {"OLD", 20},
                                                     {"OLD", 9},
                                                     {"OLD", 1}}));
  folder.Write("GLINTER.NHS", old_table);
  g_kill_step = point.step;

  const ChildResult child = RunInChild([] {
    pc::SetReplaceStepHookForTesting(KillAtStep);
    TestMachine m("100 key 30\n150 key 28\n6000 end\n");
    m.Run([] { WriteHighScores({}, 31); });
    return std::string();
  });
  EXPECT_FALSE(child.exited) << "the kill point was never reached";
  EXPECT_EQ(child.status, SIGKILL);

  const std::vector<std::pair<std::string, int>> sorted_new = {
      {"OLD", 50}, {"OLD", 40}, {"A", 31},
      {"OLD", 30}, {"OLD", 20}, {"OLD", 9}};
  const Bytes now = folder.Read("GLINTER.NHS");
  ASSERT_EQ(now.size(), 114u);
  if (point.new_file_expected) {
    EXPECT_EQ(scores_test::Lines(scores_test::DecodeFile(now)), sorted_new);
  } else {
    EXPECT_EQ(now, old_table);
    EXPECT_FALSE(Temporaries(".").empty()) << "the kill left no temporary";
  }

  // The next start clears what the kill left, and reads the table whole.
  pc::RemoveStrayTemporaries({kGameTableName});
  EXPECT_TRUE(Temporaries(".").empty());
}

INSTANTIATE_TEST_SUITE_P(Files, KillPoints, testing::ValuesIn(kKillPoints),
                         [](const auto& info) { return info.param.label; });

// The same kills through a link: the link's target is the file replaced,
// the temporary is made beside it, and the clean-up finds it there.
class KillPointsThroughALink : public testing::TestWithParam<KillPoint> {};

TEST_P(KillPointsThroughALink, TargetIsOldOrNewAndItsFolderIsCleaned) {
  const KillPoint& point = GetParam();
  TempFolder folder;
  std::filesystem::create_directory("real");
  const Bytes old_bytes = {3, 1, 1}, new_bytes = {9, 2, 3};
  folder.Write("real/settings", old_bytes);
  std::filesystem::create_symlink("real/settings", "GLINT2_1.CFG");
  g_kill_step = point.step;

  const ChildResult child = RunInChild([&] {
    pc::SetReplaceStepHookForTesting(KillAtStep);
    pc::ReplaceFileAtomically("GLINT2_1.CFG", new_bytes.data(),
                              new_bytes.size());
    return std::string();
  });
  EXPECT_FALSE(child.exited);
  EXPECT_TRUE(std::filesystem::is_symlink("GLINT2_1.CFG"));
  EXPECT_EQ(folder.Read("real/settings"),
            point.new_file_expected ? new_bytes : old_bytes);
  EXPECT_TRUE(Temporaries(".").empty());
  pc::RemoveStrayTemporaries({"GLINT2_1.CFG"});
  EXPECT_TRUE(Temporaries("real").empty());
}

INSTANTIATE_TEST_SUITE_P(Files, KillPointsThroughALink,
                         testing::ValuesIn(kKillPoints),
                         [](const auto& info) { return info.param.label; });

TEST(StrayTemporaries, OnlyOursOfGoneProcessesAreRemoved) {
  TempFolder folder;
  // A pid that is surely gone: a child that has ended and been reaped.
  const ChildResult gone =
      RunInChild([] { return std::to_string(::getpid()); });
  const std::string dead = gone.report;
  const std::string alive = std::to_string(::getpid());
  const std::string random = "0123456789abcdef";
  struct Case {
    std::string name;
    bool removed;
  };
  const std::vector<Case> cases = {
      {".GLINTER.NHS." + dead + "." + random + ".glinter-tmp", true},
      {".GLINTER.NHS." + alive + "." + random + ".glinter-tmp", false},
      {"GLINTER.NHS." + dead + "." + random + ".glinter-tmp", false},
      {".GLINTER.NHS." + dead + ".0123.glinter-tmp", false},
      {".GLINTER.NHS." + dead + "." + random + ".tmp", false},
      // The form earlier versions left beside the table.
      {"GLINTER.NHS.tmp" + dead, true},
      {"GLINTER.NHS.tmp" + alive, false},
      {"OTHER.FILE.tmp" + dead, false},
  };
  for (const Case& c : cases) folder.Write(c.name, {1, 2, 3});
  // Not a regular file: never removed, whatever its name.
  const std::string folder_name =
      ".GLINTER.PHS." + dead + "." + random + ".glinter-tmp";
  std::filesystem::create_directory(folder_name);

  pc::RemoveStrayTemporaries({kGameTableName});
  for (const Case& c : cases) {
    EXPECT_EQ(folder.Exists(c.name), !c.removed) << c.name;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder_name));
}

}  // namespace
