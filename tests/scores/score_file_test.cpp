// The table file: its byte layout, the default table, the entry test and
// the rules for missing, unreadable and damaged files.
#include "scores/score_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "scores/high_scores.h"
#include "scores_test_util.h"
#include "support/test_machine.h"

namespace {

using scores_test::FileImage;
using scores_test::Lines;
using scores_test::MakeTable;
using testing_support::TempFolder;
using testing_support::TestMachine;

// The default file, laid out by hand: names at 19 * i, NUL and zeros up to
// the score at 19 * i + 17, low byte first.
std::vector<uint8_t> DefaultFileByHand() {
  const std::pair<const char*, int> lines[6] = {
      {"BARTHOLD QUENBY", 200}, {"MORVEN TALISK", 150},
      {"ISOLDE FARQIN", 120},   {"OSWIN DRAVELHOLM", 90},
      {"ROSALIND VETTEN", 50},  {"ANSEL KORRIGAN", 30}};
  std::vector<uint8_t> bytes(114, 0);
  for (size_t i = 0; i < 6; ++i) {
    const std::string name = lines[i].first;
    std::copy(name.begin(), name.end(), bytes.data() + 19 * i);
    bytes[19 * i + 17] = static_cast<uint8_t>(lines[i].second & 0xFF);
    bytes[19 * i + 18] = static_cast<uint8_t>(lines[i].second >> 8);
  }
  return bytes;
}

TEST(ScoreFile, MissingTablesAreCreatedWithTheDefaultTable) {
  TempFolder folder;
  TestMachine m("100 end\n");
  PlayerScores nhs, phs;
  m.Run([&] {
    nhs = OpenFile(kGameTableName);
    phs = OpenFile(kSecondTableName);
  });
  EXPECT_EQ(folder.Read("GLINTER.NHS"), DefaultFileByHand());
  EXPECT_EQ(folder.Read("GLINTER.PHS"), DefaultFileByHand());
  const std::vector<std::pair<std::string, int>> expected = {
      {"BARTHOLD QUENBY", 200}, {"MORVEN TALISK", 150},
      {"ISOLDE FARQIN", 120},   {"OSWIN DRAVELHOLM", 90},
      {"ROSALIND VETTEN", 50},  {"ANSEL KORRIGAN", 30}};
  EXPECT_EQ(Lines(nhs), expected);
  EXPECT_EQ(Lines(phs), expected);
  EXPECT_EQ(m.Events("write").size(), 2u);
}

TEST(ScoreFile, RecordLayoutRoundTripsEveryByte) {
  // Scores above 255 and above 32767 show the byte order and that the
  // score is unsigned; the bytes after a NUL are kept as they are.
  std::vector<uint8_t> bytes(114);
  for (size_t i = 0; i < 114; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
  const PlayerScores table = DecodeRecord(bytes.data(), bytes.size());
  EXPECT_EQ(table.entry[0].UserScore, bytes[17] | (bytes[18] << 8));
  EXPECT_EQ(table.entry[5].UserScore, bytes[112] | (bytes[113] << 8));
  EXPECT_EQ(table.entry[2].UserName[0], bytes[38]);
  EXPECT_EQ(FileImage(table), bytes);
}

// A damaged or odd table as a small fixture, and what the entry test makes
// of it: a file shorter than 114 bytes reads its missing bytes as zero.
struct EntryCase {
  const char* label;
  bool present;
  std::vector<uint8_t> file;
  unsigned score;
  int enters;
};

std::vector<uint8_t> WithLowest(uint16_t lowest) {
  PlayerScores t = DefaultTable();
  t.entry[5].UserScore = lowest;
  return FileImage(t);
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST(CheckHighScores, ComparesUnsignedAndStrictlyGreaterThanEntrySix) {
  const std::vector<EntryCase> cases = {
      {"no file, 30 ties the default", false, {}, 30, 0},
      {"no file, 31 enters", false, {}, 31, 1},
      {"no file, 0", false, {}, 0, 0},
      {"tie with entry 6", true, WithLowest(1234), 1234, 0},
      {"one above entry 6", true, WithLowest(1234), 1235, 1},
      {"0 against a lowest of 0", true, WithLowest(0), 0, 0},
      {"1 against a lowest of 0", true, WithLowest(0), 1, 1},
      {"high bit set in the file", true, WithLowest(40000), 39999, 0},
      {"above a lowest with the high bit", true, WithLowest(40000), 40001, 1},
      {"65535 against 65535", true, WithLowest(65535), 65535, 0},
      // The score 30 sits in bytes 112 and 113: a file of 113 bytes loses
      // its high byte only, one of 112 the whole score.
      {"113 bytes", true, Cut(WithLowest(300), 113), 44, 0},
      {"113 bytes, above the low byte", true, Cut(WithLowest(300), 113), 45, 1},
      {"112 bytes", true, Cut(DefaultFileByHand(), 112), 1, 1},
      {"empty file, 0", true, {}, 0, 0},
      {"empty file, 1", true, {}, 1, 1},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder folder;
    if (c.present) folder.Write("GLINTER.NHS", c.file);
    TestMachine m("100 end\n");
    int result = -1;
    m.Run([&] { result = CheckHighScores(c.score); });
    EXPECT_EQ(result, c.enters);
    // Only a missing table is written; a read never changes a file.
    if (!c.present) {
      EXPECT_EQ(folder.Read("GLINTER.NHS"), DefaultFileByHand());
    } else {
      EXPECT_EQ(folder.Read("GLINTER.NHS"), c.file);
      EXPECT_TRUE(m.Events("write").empty());
    }
  }
}

TEST(ScoreFile, UnreadableTableIsNeverReplacedByTheDefaults) {
  // A folder where the table should be: the program cannot read it (even
  // as root), reads the default table, and leaves it alone.
  TempFolder folder;
  std::filesystem::create_directory(folder.path() + "/GLINTER.NHS");
  std::filesystem::create_directory(folder.path() + "/GLINTER.PHS");
  TestMachine m("100 end\n");
  int tie = -1, above = -1;
  PlayerScores phs;
  m.Run([&] {
    tie = CheckHighScores(30);
    above = CheckHighScores(31);
    phs = OpenFile(kSecondTableName);
  });
  EXPECT_EQ(tie, 0);
  EXPECT_EQ(above, 1);
  EXPECT_EQ(Lines(phs), Lines(DefaultTable()));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/GLINTER.NHS"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/GLINTER.PHS"));
  EXPECT_TRUE(m.Events("write").empty());
}

TEST(ScoreFile, UnwritableFolderStillReadsTheDefaults) {
  // The folder is gone from under the program (no one, root included, can
  // create a file there): the read falls back to the defaults quietly.
  TempFolder folder;
  std::filesystem::remove(folder.path());
  TestMachine m("100 end\n");
  int tie = -1, above = -1;
  m.Run([&] {
    tie = CheckHighScores(30);
    above = CheckHighScores(31);
  });
  EXPECT_EQ(tie, 0);
  EXPECT_EQ(above, 1);
  EXPECT_TRUE(m.Events("write").empty());
}

TEST(ScoreFile, NameCopiesStopAtTheFieldsEnd) {
  uint8_t from[kNameBytes], to[kNameBytes];
  std::memset(from, 'Q', sizeof from);  // no NUL at all
  std::memset(to, 0x55, sizeof to);
  CopyName(to, from);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(to), 17), std::string(17, 'Q'));

  // With a NUL, the bytes after it stay those of the target field.
  std::memcpy(from, "AB\0XXXXXXXXXXXXXX", 17);
  std::memset(to, 0x55, sizeof to);
  CopyName(to, from);
  EXPECT_EQ(to[0], 'A');
  EXPECT_EQ(to[2], 0);
  EXPECT_EQ(to[3], 0x55);
  EXPECT_EQ(to[16], 0x55);
}

}  // namespace

namespace {

TEST(ScoreFileRewrite, ANameWithoutItsNulIsEndedWhenTheTableIsWritten) {
  TempFolder folder;
  // A damaged table: entry 1's name fills all 17 bytes.
  PlayerScores damaged = scores_test::MakeTable({{"ABCDEFGHIJKLMNOPQ", 90},
                                                 {"B", 80},
                                                 {"C", 70},
                                                 {"D", 60},
                                                 {"E", 50},
                                                 {"F", 0}});
  folder.Write("GLINTER.NHS", scores_test::FileImage(damaged));
  TestMachine m("100 end\n");
  m.Run([] { BubbleSortScores(); });
  const std::vector<uint8_t> bytes = folder.Read("GLINTER.NHS");
  ASSERT_EQ(bytes.size(), 114u);
  // Every name ends within its field; the long one keeps 16 letters.
  for (int e = 0; e < 6; ++e) {
    const auto field = bytes.begin() + 19 * e;
    EXPECT_NE(std::find(field, field + 17, 0), field + 17) << "entry " << e + 1;
  }
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(bytes[17], 90);
}

}  // namespace
