// The name entry: keys by scan code, the glyphs on row 75, and the entry
// stored in place 6 and sorted into its rank.
#include <sstream>

#include "gfx/screen_layout.h"
#include "machine/core/machine_facts.h"
#include "platform/platform.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"
#include "scores_test_util.h"
#include "support/test_machine.h"

namespace {

using scores_test::DecodeFile;
using scores_test::ExpectCells;
using scores_test::Lines;
using scores_test::PlainPromptPicture;
using testing_support::TempFolder;
using testing_support::TestMachine;

// A script typing `keys` ("30" or "30 65": scan code, optional character
// code), 50 ms apart from 100 ms on.
std::string TypeKeys(const std::vector<std::string>& keys) {
  std::ostringstream script;
  int t = 100;
  for (const std::string& k : keys) {
    script << t << " key " << k << "\n";
    t += 50;
  }
  script << t + 5000 << " end\n";
  return script.str();
}

struct KeyCase {
  const char* label;
  std::vector<std::string> keys;
  std::string name;   // as stored
  std::string cells;  // the 17 cells from column 138 on row 75
};

TEST(WriteHighScores, KeysMakeTheNameAndItsGlyphs) {
  if (!scores_test::GlyphTilesBuilt()) GTEST_SKIP() << "no glyph tiles";
  const std::vector<KeyCase> cases = {
      {"Enter first", {"28"}, "", "................."},
      {"Backspace with nothing entered", {"14", "28"}, "", " ................"},
      {"A B Backspace Enter",
       {"30", "48", "14", "28"},
       "A",
       "A ..............."},
      {"A B Backspace C Enter",
       {"30", "48", "14", "46", "28"},
       "AC",
       "AC..............."},
      {"backspace past the start",
       {"30", "14", "14", "31", "28"},
       "S",
       "S................"},
      {"20 letters keep 16",
       {"16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "30",
        "31", "32", "33", "34", "35", "36", "37", "38", "44", "28"},
       "QWERTYUIOPASDFGH",
       "QWERTYUIOPASDFGH."},
      {"full, then Backspace and a letter",
       {"44", "44", "44", "44", "44", "44", "44", "44", "44", "44",
        "44", "44", "44", "44", "44", "44", "45", "14", "50", "28"},
       "ZZZZZZZZZZZZZZZM",
       "ZZZZZZZZZZZZZZZM."},
      {"spaces only", {"57", "57", "57", "28"}, "   ", "   .............."},
      {"Shift gives the same capitals",
       {"42", "30 65", "48 66", "28"},
       "AB",
       "AB..............."},
      {"the bottom row and space",
       {"44", "57", "47", "49", "50", "28"},
       "Z VNM",
       "Z VNM............"},
      {"digits, Esc, F1 and cursor keys are ignored",
       {"2", "1", "59", "72", "12", "30", "28"},
       "A",
       "A................"},
  };
  const std::vector<uint8_t> picture = PlainPromptPicture();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder folder;
    TestMachine m(TypeKeys(c.keys));
    const auto ended = m.Run([&] {
      WriteHighScores({picture.data(), static_cast<int>(picture.size())}, 31);
    });
    ASSERT_EQ(ended, TestMachine::Ended::kReturned);
    const auto lines = Lines(DecodeFile(folder.Read("GLINTER.NHS")));
    // 31 stays in place 6 of the default table.
    EXPECT_EQ(lines[5], std::make_pair(c.name, 31));
    EXPECT_EQ(lines[4], std::make_pair(std::string("ROSALIND VETTEN"), 50));
    ExpectCells(m.machine().frame(), layout::kNameEntryLeft,
                layout::kNameEntryTop, c.cells);
    // The picture covers the prompt strip and no more.
    constexpr layout::PixelBox strip = layout::kPromptStrip;
    const uint8_t* f = m.machine().frame();
    auto at = [f](int x, int y) { return f[y * pc::kScreenWidth + x]; };
    EXPECT_EQ(at(strip.left, strip.top), scores_test::kUnderColour);
    EXPECT_EQ(at(strip.right(), strip.bottom()), scores_test::kUnderColour);
    EXPECT_EQ(at(strip.left, strip.top - 1), 0);
    EXPECT_EQ(at(strip.right(), strip.end_row()), 0);
    EXPECT_EQ(at(strip.right() + 1, strip.top), 0);
  }
}

TEST(WriteHighScores, NewNameReplacesEntrySixWithItsNulOnly) {
  // The old entry 6's bytes after the new name's NUL stay in the field.
  TempFolder folder;
  PlayerScores start = DefaultTable();
  std::memcpy(start.entry[5].UserName, "ABCDEFGHIJKLMNOP", 17);
  folder.Write("GLINTER.NHS", scores_test::FileImage(start));
  TestMachine m(TypeKeys({"17", "18", "28"}));
  m.Run([] { WriteHighScores({}, 31); });
  const std::vector<uint8_t> file = folder.Read("GLINTER.NHS");
  ASSERT_EQ(file.size(), 114u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()) + 95, 19),
            std::string("WE\0DEFGHIJKLMNOP\0\x1F\0", 19));
  // Places 1 to 5 are byte for byte as they were.
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + 95,
                         scores_test::FileImage(start).begin()));
  // The entry, then the sort (which rewrites even when nothing moved),
  // reach the disk as one replacement.
  EXPECT_EQ(m.Events("write GLINTER.NHS 114").size(), 1u);
}

TEST(WriteHighScores, EntryTakesItsRankBelowEqualScores) {
  TempFolder folder;
  TestMachine m(TypeKeys({"17", "18", "28"}));
  m.Run([] { WriteHighScores({}, 120); });
  const std::vector<std::pair<std::string, int>> expected = {
      {"BARTHOLD QUENBY", 200}, {"MORVEN TALISK", 150},
      {"ISOLDE FARQIN", 120},   {"WE", 120},
      {"OSWIN DRAVELHOLM", 90}, {"ROSALIND VETTEN", 50}};
  EXPECT_EQ(Lines(DecodeFile(folder.Read("GLINTER.NHS"))), expected);
}

TEST(WriteHighScores, KeysTypedBeforeTheEntryAreTaken) {
  if (!scores_test::GlyphTilesBuilt()) GTEST_SKIP() << "no glyph tiles";
  TempFolder folder;
  TestMachine m("100 key 30\n150 key 31\n400 key 28\n6000 end\n");
  m.Run([] {
    Delay(6);  // the two letters wait in the buffer
    WriteHighScores({}, 40);
  });
  EXPECT_EQ(Lines(DecodeFile(folder.Read("GLINTER.NHS")))[5],
            std::make_pair(std::string("AS"), 40));
}

TEST(WriteHighScores, WaitsForEnterWithoutEnd) {
  // No Enter: the entry keeps waiting until the run is ended, and the
  // table is not touched.
  TempFolder folder;
  TestMachine m("100 key 30\n3000 end\n");
  const auto ended = m.Run([] { WriteHighScores({}, 40); });
  EXPECT_EQ(ended, TestMachine::Ended::kScriptEnd);
  EXPECT_FALSE(folder.Exists("GLINTER.NHS"));
}

TEST(WriteHighScores, SecondPlayerIsTestedAgainstTheTableTheFirstLeft) {
  struct Case {
    unsigned first, second;
    int second_enters;
  };
  // After an entry of 100 the lowest score is 50, no longer 30.
  for (const Case& c : std::vector<Case>{{100, 31, 0},
                                         {100, 50, 0},
                                         {100, 51, 1},
                                         {40, 40, 0},
                                         {40, 41, 1}}) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    TempFolder folder;
    TestMachine m(TypeKeys({"30", "28"}));
    int first = -1, second = -1;
    m.Run([&] {
      first = CheckHighScores(c.first);
      if (first == 1) WriteHighScores({}, c.first);
      second = CheckHighScores(c.second);
    });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, c.second_enters);
  }
}

}  // namespace
