// The table on disk is never lost: read-only files and unwritable folders
// refuse the write, and the game goes on.
#include <sys/stat.h>

#include <filesystem>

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
  // as the default one for the game and is never overwritten with the
  // defaults. (Whole games in every such state, as an ordinary user and
  // as root, are in tests/files.)
  for (const mode_t mode : {mode_t{0000}, mode_t{0200}, mode_t{0400}}) {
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

}  // namespace
