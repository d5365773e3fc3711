// The table on disk is never torn and never lost: read-only files and
// unwritable folders refuse the write quietly, and a kill at any moment of
// a write leaves the old table or the new one.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "scores/high_scores.h"
#include "scores/score_file.h"
#include "scores_test_util.h"
#include "support/test_machine.h"

namespace {

using scores_test::DecodeFile;
using scores_test::FileImage;
using scores_test::Lines;
using scores_test::MakeTable;
using testing_support::TempFolder;
using testing_support::TestMachine;

const char kEntryKeys[] = "100 key 30\n150 key 28\n6000 end\n";

TEST(ScoreFileSafety, ReadOnlyTableIsKeptAndTheGameGoesOn) {
  // The file's mode bits say read-only; the helper honours them for root
  // too, since root could otherwise rename over the file.
  TempFolder folder;
  const std::vector<uint8_t> before = FileImage(DefaultTable());
  folder.Write("GLINTER.NHS", before);
  ::chmod("GLINTER.NHS", 0444);
  TestMachine m(kEntryKeys);
  int enters = -1;
  const auto ended = m.Run([&] {
    enters = CheckHighScores(31);
    WriteHighScores({}, 31);
  });
  EXPECT_EQ(ended, TestMachine::Ended::kReturned);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(folder.Read("GLINTER.NHS"), before);
  EXPECT_TRUE(m.Events("write").empty());
  if (scores_test::GlyphTilesBuilt()) {
    EXPECT_TRUE(scores_test::CellShows(m.machine().frame(), 138, 75, LetterA));
  }
  struct stat info {};
  ASSERT_EQ(::stat("GLINTER.NHS", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0444u);
}

TEST(ScoreFileSafety, UnwritableFolderLetsTheEntryRunQuietly) {
  // No file can be made in a folder that is gone, root or not.
  TempFolder folder;
  std::filesystem::remove(folder.path());
  TestMachine m(kEntryKeys);
  const auto ended = m.Run([&] {
    if (CheckHighScores(31) == 1) WriteHighScores({}, 31);
    DisplayNormalScores(1);
    DisplayNormalScores(2);
  });
  EXPECT_EQ(ended, TestMachine::Ended::kReturned);
  EXPECT_TRUE(m.Events("write").empty());
}

TEST(ScoreFileSafety, SecondTableIsNeverChangedByAGame) {
  TempFolder folder;
  const std::vector<uint8_t> phs = FileImage(MakeTable({{"KEPT", 1}}));
  folder.Write("GLINTER.PHS", phs);
  TestMachine m(kEntryKeys);
  m.Run([&] {
    if (CheckHighScores(500) == 1) WriteHighScores({}, 500);
    DisplayNormalScores(2);
  });
  EXPECT_EQ(folder.Read("GLINTER.PHS"), phs);
  EXPECT_TRUE(m.Events("write GLINTER.PHS").empty());
  EXPECT_EQ(Lines(DecodeFile(folder.Read("GLINTER.NHS")))[0],
            std::make_pair(std::string("A"), 500));
}

TEST(ScoreFileSafety, TableWithoutReadPermissionIsKept) {
  // Without read permission (for a user other than root) the table reads
  // as the default one for the game; it is never overwritten with the
  // defaults, and the mode bits keep a new entry from replacing it.
  for (const mode_t mode : {0000, 0200, 0400}) {
    SCOPED_TRACE(testing::Message() << std::oct << mode);
    TempFolder folder;
    const std::vector<uint8_t> before = FileImage(MakeTable({{"OWNER", 999}}));
    folder.Write("GLINTER.NHS", before);
    ::chmod("GLINTER.NHS", mode);
    TestMachine m("100 end\n");
    m.Run([&] {
      CheckHighScores(31);
      DisplayNormalScores(1);
    });
    ::chmod("GLINTER.NHS", 0644);
    EXPECT_EQ(folder.Read("GLINTER.NHS"), before);
    EXPECT_TRUE(m.Events("write").empty());
  }
}

TEST(ScoreFileSafety, KillDuringWritesLeavesOldOrNewTable) {
  // A child writes two tables in turn as fast as it can and is killed at
  // a random moment; afterwards the table is always one of the two, whole.
  TempFolder folder;
  const PlayerScores a = MakeTable({{"OLD", 9}, {"OLD", 8}, {"OLD", 7},
                                    {"OLD", 6}, {"OLD", 5}, {"OLD", 4}});
  const PlayerScores b = MakeTable({{"NEW", 900}, {"NEW", 800}, {"NEW", 700},
                                    {"NEW", 600}, {"NEW", 500}, {"NEW", 400}});
  const std::vector<uint8_t> image_a = FileImage(a), image_b = FileImage(b);
  folder.Write("GLINTER.NHS", image_a);
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> delay_us(0, 3000);
  int seen_a = 0, seen_b = 0;
  for (int round = 0; round < 200; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) WriteScoreFile(kGameTableName, i % 2 ? a : b);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::vector<uint8_t> now = folder.Read("GLINTER.NHS");
    ASSERT_TRUE(now == image_a || now == image_b)
        << "round " << round << ": " << now.size() << " bytes";
    (now == image_a ? seen_a : seen_b)++;
    // The program reads whatever the kill left, and a temporary file left
    // behind never stands in the table's way.
    TestMachine m("100 end\n");
    int enters = -1;
    m.Run([&] { enters = CheckHighScores(5); });
    EXPECT_EQ(enters, now == image_a ? 1 : 0);
  }
  // Kills landed at different points of the write loop.
  EXPECT_GT(seen_a, 0);
  EXPECT_GT(seen_b, 0);
}

}  // namespace
