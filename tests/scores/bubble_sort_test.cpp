// The table ordering: highest first, ties in their old order, the file
// always rewritten.
#include "scores/high_scores.h"
#include "scores_test_util.h"
#include "support/test_machine.h"

namespace {

using scores_test::DecodeFile;
using scores_test::FileImage;
using scores_test::Line;
using scores_test::Lines;
using scores_test::MakeTable;
using testing_support::TempFolder;
using testing_support::TestMachine;

// Runs BubbleSortScores on a GLINTER.NHS file in a temporary folder and compares what the sort
// leaves on disk. The file is both input and output: the sort takes no argument, so a test writes
// the 114-byte table first, calls the sort inside TestMachine::Run, and reads the file back while
// the TempFolder still exists. One test compares decoded names and scores, one compares raw field
// bytes, and one starts from a file that is too short.
struct SortCase {
  const char* label;
  std::vector<Line> before;
  std::vector<std::pair<std::string, int>> after;
};

TEST(BubbleSortScores, SortsHighestFirstAndKeepsTiesInOrder) {
  // The first three cases put NEW in place 6, where a finished name entry leaves it. Its 120 rises
  // past 50 and 90 and stops under the older 120, because equal scores must not swap. In the last
  // case, scores read as signed 16-bit numbers would turn 65535 into -1 and 32768 into -32768, and
  // both would sink below 0.
  const std::vector<SortCase> cases = {
      {"31 stays in place 6",
       {{"BARTHOLD QUENBY", 200},
        {"MORVEN TALISK", 150},
        {"ISOLDE FARQIN", 120},
        {"OSWIN DRAVELHOLM", 90},
        {"ROSALIND VETTEN", 50},
        {"NEW", 31}},
       {{"BARTHOLD QUENBY", 200},
        {"MORVEN TALISK", 150},
        {"ISOLDE FARQIN", 120},
        {"OSWIN DRAVELHOLM", 90},
        {"ROSALIND VETTEN", 50},
        {"NEW", 31}}},
      {"120 goes below the older 120",
       {{"BARTHOLD QUENBY", 200},
        {"MORVEN TALISK", 150},
        {"ISOLDE FARQIN", 120},
        {"OSWIN DRAVELHOLM", 90},
        {"ROSALIND VETTEN", 50},
        {"NEW", 120}},
       {{"BARTHOLD QUENBY", 200},
        {"MORVEN TALISK", 150},
        {"ISOLDE FARQIN", 120},
        {"NEW", 120},
        {"OSWIN DRAVELHOLM", 90},
        {"ROSALIND VETTEN", 50}}},
      {"201 goes to the top",
       {{"BARTHOLD QUENBY", 200},
        {"MORVEN TALISK", 150},
        {"ISOLDE FARQIN", 120},
        {"OSWIN DRAVELHOLM", 90},
        {"ROSALIND VETTEN", 50},
        {"NEW", 201}},
       {{"NEW", 201},
        {"BARTHOLD QUENBY", 200},
        {"MORVEN TALISK", 150},
        {"ISOLDE FARQIN", 120},
        {"OSWIN DRAVELHOLM", 90},
        {"ROSALIND VETTEN", 50}}},
      {"all equal keep their order",
       {{"A", 5}, {"B", 5}, {"C", 5}, {"D", 5}, {"E", 5}, {"F", 5}},
       {{"A", 5}, {"B", 5}, {"C", 5}, {"D", 5}, {"E", 5}, {"F", 5}}},
      {"unordered with ties",
       {{"A", 1}, {"B", 3}, {"C", 1}, {"D", 3}, {"E", 2}, {"F", 3}},
       {{"B", 3}, {"D", 3}, {"F", 3}, {"E", 2}, {"A", 1}, {"C", 1}}},
      {"reversed, scores past 32767",
       {{"A", 0}, {"B", 1}, {"C", 255}, {"D", 256}, {"E", 32768}, {"F", 65535}},
       {{"F", 65535},
        {"E", 32768},
        {"D", 256},
        {"C", 255},
        {"B", 1},
        {"A", 0}}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder folder;
    folder.Write("GLINTER.NHS", FileImage(MakeTable(c.before)));
    // The script presses no key. A new machine for each case also keeps the write count below to
    // this case's own events.
    TestMachine m("100 end\n");
    m.Run([] { BubbleSortScores(); });
    EXPECT_EQ(Lines(DecodeFile(folder.Read("GLINTER.NHS"))), c.after);
    // Rewritten whether or not anything moved.
    EXPECT_EQ(m.Events("write GLINTER.NHS 114").size(), 1u);
  }
}

TEST(BubbleSortScores, NamesMoveUpToTheirNulAndTailsStayWithTheirField) {
  std::vector<uint8_t> file(114, 0);
  // Copies exactly 17 bytes, so the literal must supply them all, including what follows its NUL;
  // a string copy would stop at the NUL and lose the tail. Only the low score byte is set, which
  // limits scores here to 255.
  auto put = [&](size_t place, const char* field17, int score) {
    std::memcpy(file.data() + 19 * place, field17, 17);
    file[19 * place + 17] = static_cast<uint8_t>(score);
  };
  put(0, "AB\0xxxxxxxxxxxxxx", 1);
  put(1, "CDEF\0yyyyyyyyyyyy", 2);
  // A damaged field without a NUL moves as 17 bytes and no more.
  put(2, "QQQQQQQQQQQQQQQQQ", 3);
  // Three equal scores of 0 are already in order below the others, so these places must come
  // through with every byte unchanged, from offset 3 * 19 = 57 on.
  put(3, "Z\0zzzzzzzzzzzzzzz", 0);
  put(4, "Y\0zzzzzzzzzzzzzzz", 0);
  put(5, "X\0zzzzzzzzzzzzzzz", 0);
  TempFolder folder;
  folder.Write("GLINTER.NHS", file);
  TestMachine m("100 end\n");
  m.Run([] { BubbleSortScores(); });
  const std::vector<uint8_t> after = folder.Read("GLINTER.NHS");
  // Stops the test here on a wrong size, since the reads below index up to the last byte.
  ASSERT_EQ(after.size(), 114u);
  // The explicit length keeps bytes after a NUL in the comparison.
  auto field = [&](int place) {
    return std::string(reinterpret_cast<const char*>(after.data()) + 19 * place,
                       17);
  };
  // Pass 1: CDEF rises past AB, then QQ..Q past AB; pass 2: QQ..Q past
  // CDEF. Each copy leaves the target field's bytes after the NUL. The
  // written file ends the damaged name within its field.
  EXPECT_EQ(field(0), std::string("QQQQQQQQQQQQQQQQ\0", 17));
  // The 17 Qs had filled this field in pass 1, so CDEF and its NUL overwrite 5 of them and leave
  // 12.
  EXPECT_EQ(field(1), std::string("CDEF\0QQQQQQQQQQQQ", 17));
  // AB and its NUL overwrite 3 of the 17 Qs that stood here, leaving 14.
  EXPECT_EQ(field(2), std::string("AB\0QQQQQQQQQQQQQQ", 17));
  // The score begins right behind the 17 name bytes, so a name copy that ran past its field would
  // show up in these values.
  EXPECT_EQ(after[19 * 0 + 17], 3);
  EXPECT_EQ(after[19 * 1 + 17], 2);
  EXPECT_EQ(after[19 * 2 + 17], 1);
  EXPECT_EQ(std::vector<uint8_t>(after.begin() + 57, after.end()),
            std::vector<uint8_t>(file.begin() + 57, file.end()));
}

TEST(BubbleSortScores, ShortFileIsRewrittenWhole) {
  TempFolder folder;
  std::vector<uint8_t> file = FileImage(DefaultTable());
  file.resize(100);  // place 6 loses its last 14 name bytes and its score
  folder.Write("GLINTER.NHS", file);
  TestMachine m("100 end\n");
  m.Run([] { BubbleSortScores(); });
  const std::vector<uint8_t> after = folder.Read("GLINTER.NHS");
  ASSERT_EQ(after.size(), 114u);
  // Place 6 starts at byte 95, so bytes 95 to 99 still hold ANSEL. The missing bytes read as zero,
  // which ends the name there and makes the score 0.
  EXPECT_EQ(Lines(DecodeFile(after))[5],
            std::make_pair(std::string("ANSEL"), 0));
}

}  // namespace
