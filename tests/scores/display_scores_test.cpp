// The two listings: names from column 68, scores right-aligned on column
// 249 with two appended zeros, lines 11 rows apart from row 90.
#include <cstring>

#include "machine/core/video.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"
#include "scores_test_util.h"
#include "support/test_machine.h"

namespace {

using scores_test::ExpectCells;
using scores_test::FileImage;
using scores_test::kUnderColour;
using scores_test::MakeTable;
using testing_support::TempFolder;
using testing_support::TestMachine;

// Draws single scores and whole listings into the frame and checks which glyph stands in each
// cell. PaintUnder fills the screen with one known colour inside Run, before the drawing call, so
// that pixels the program leaves alone can be told from blank glyphs it draws. In the expected
// strings a dot is a cell still in that colour and a space is a drawn blank. The frame is read
// after Run, while the TestMachine is still alive. Every test skips itself when the glyph tiles
// are not built, as there is then nothing to compare with.
void PaintUnder() {
  std::memset(pc::VideoMemory(), kUnderColour, pc::kFrameBytes);
}

TEST(DisplayScoreHS, PlacesDigitsRightAlignedWithTwoZeros) {
  if (!scores_test::GlyphTilesBuilt()) GTEST_SKIP() << "no glyph tiles";
  struct Case {
    unsigned score;
    const char* cells;  // columns 225, 231, ..., 261
  };
  // Pairs such as 9 and 10 or 9999 and 10000 show the number growing to the left while its last
  // digit stays on column 249. For 200 the digits stand at 237, 243 and 249, and the appended
  // zeros at 255 and 261. A score of 0 still draws its own digit, and the inner zeros of 20005
  // must not be dropped like leading ones.
  const std::vector<Case> cases = {
      {0, "....000"},     {9, "....900"},     {10, "...1000"},
      {99, "...9900"},    {100, "..10000"},   {200, "..20000"},
      {1000, ".100000"},  {9999, ".999900"},  {10000, "1000000"},
      {20005, "2000500"}, {30303, "3030300"}, {65535, "6553500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    TestMachine m("100 end\n");
    m.Run([&] {
      PaintUnder();
      DisplayScoreHS(c.score, 123);
    });
    const uint8_t* f = m.machine().frame();
    ExpectCells(f, 225, 123, c.cells);
    // Nothing outside the seven cells is touched.
    EXPECT_TRUE(scores_test::AreaIs(f, 0, 0, 319, 122, kUnderColour));
    // Glyphs are 5 rows high, so a score on row 123 ends on row 127.
    EXPECT_TRUE(scores_test::AreaIs(f, 0, 128, 319, 199, kUnderColour));
    EXPECT_TRUE(scores_test::AreaIs(f, 0, 123, 224, 127, kUnderColour));
    // The last cell starts at column 261 and is 5 pixels wide, so it ends at 265.
    EXPECT_TRUE(scores_test::AreaIs(f, 266, 123, 319, 127, kUnderColour));
  }
}

TEST(DisplayNormalScores, DrawsNamesAndScoresAtTheirPlaces) {
  if (!scores_test::GlyphTilesBuilt()) GTEST_SKIP() << "no glyph tiles";
  TempFolder folder;
  // The names cover the longest one that leaves room for its NUL, an empty one, one with an inner
  // space and one of spaces alone.
  std::vector<uint8_t> file = FileImage(MakeTable({{"ABCDEFGHIJKLMNOP", 65535},
                                                   {"", 20005},
                                                   {"Z Y", 10},
                                                   {"   ", 1},
                                                   {"NORA", 0},
                                                   {"Q", 0}}));
  folder.Write("GLINTER.NHS", file);
  TestMachine m("100 end\n");
  m.Run([] {
    PaintUnder();
    DisplayNormalScores(1);
  });
  const uint8_t* f = m.machine().frame();
  // The closing dot checks that drawing stops at the NUL and does not clear the rest of the field.
  // The three spaces do overwrite the background with blanks.
  const char* names[6] = {
      "ABCDEFGHIJKLMNOP.", ".", "Z Y.", "   .", "NORA.", "Q."};
  const char* scores[6] = {"6553500", "2000500", "...1000",
                           "....100", "....000", "....000"};
  for (int line = 0; line < 6; ++line) {
    SCOPED_TRACE(line + 1);
    ExpectCells(f, 68, 90 + 11 * line, names[line]);
    ExpectCells(f, 225, 90 + 11 * line, scores[line]);
  }
  // The 16-letter name ends at column 162.
  EXPECT_TRUE(scores_test::AreaIs(f, 163, 90, 224, 94, kUnderColour));
  // Between the lines and around the listing nothing is drawn.
  EXPECT_TRUE(scores_test::AreaIs(f, 0, 95, 319, 100, kUnderColour));
  EXPECT_TRUE(scores_test::AreaIs(f, 0, 0, 319, 89, kUnderColour));
  EXPECT_TRUE(scores_test::AreaIs(f, 0, 150, 319, 199, kUnderColour));
  EXPECT_TRUE(scores_test::AreaIs(f, 0, 90, 67, 149, kUnderColour));
  // Showing a table never changes it.
  EXPECT_EQ(folder.Read("GLINTER.NHS"), file);
  // Comparing the bytes would miss a rewrite with the same contents, so the event log is checked
  // as well.
  EXPECT_TRUE(m.Events("write").empty());
}

TEST(DisplayNormalScores, DamagedNamesDrawBlankCellsAndStopAtTheField) {
  if (!scores_test::GlyphTilesBuilt()) GTEST_SKIP() << "no glyph tiles";
  // Lower case, digits, punctuation and high bytes draw as blank cells; a
  // field without a NUL draws its 17 bytes and no more.
  std::vector<uint8_t> file(114, 0);
  // Six bytes without a glyph come before the Z, so it must land in the seventh cell. Each of them
  // still takes up a cell.
  std::memcpy(file.data() + 0, "ab1-\xff\x7fZ\0", 8);
  std::memcpy(file.data() + 19, "MMMMMMMMMMMMMMMMM", 17);
  // 0x42 is also the letter B: a name drawn past its 17 bytes would show a B in the next cell. As
  // a score it is 66, hence the 6600 expected below.
  file[19 + 17] = 0x42;  // the score right after the unterminated name
  // The literal is split because C is a hex digit and would otherwise become part of the \x1b
  // escape. The NUL comes from the zero-filled vector.
  std::memcpy(file.data() + 38,
              "\x01\x1b"
              "C",
              3);
  TempFolder folder;
  folder.Write("GLINTER.NHS", file);
  TestMachine m("100 end\n");
  m.Run([] {
    PaintUnder();
    DisplayNormalScores(1);
  });
  const uint8_t* f = m.machine().frame();
  ExpectCells(f, 68, 90, "      Z.");
  ExpectCells(f, 68, 101, "MMMMMMMMMMMMMMMMM.");
  ExpectCells(f, 225, 101, "...6600");
  ExpectCells(f, 68, 112, "  C.");
}

TEST(DisplayNormalScores, ListingTwoShowsTheSecondTable) {
  if (!scores_test::GlyphTilesBuilt()) GTEST_SKIP() << "no glyph tiles";
  struct Case {
    const char* label;
    bool nhs_present, phs_present;
    int listing;
    const char* first_name;  // line 1 of what is shown
  };
  // Different names in the two files show which one was read. The default table looks the same in
  // both, so the cases without files are told apart by which file gets created.
  const std::vector<Case> cases = {
      {"neither file, listing 1", false, false, 1, "BARTHOLD QUENBY"},
      {"neither file, listing 2", false, false, 2, "BARTHOLD QUENBY"},
      {"both files, listing 1", true, true, 1, "GAME"},
      {"both files, listing 2", true, true, 2, "SECOND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder folder;
    if (c.nhs_present)
      folder.Write("GLINTER.NHS", FileImage(MakeTable({{"GAME", 7}})));
    if (c.phs_present)
      folder.Write("GLINTER.PHS", FileImage(MakeTable({{"SECOND", 7}})));
    TestMachine m("100 end\n");
    m.Run([&] {
      PaintUnder();
      DisplayNormalScores(c.listing);
    });
    const uint8_t* f = m.machine().frame();
    ExpectCells(f, 68, 90, std::string(c.first_name) + ".");
    // One flag is enough here because both flags are equal in every case. A case with just one
    // file present would need a different condition.
    if (!c.nhs_present) {
      // Listing 1 makes the game's table, listing 2 the second one; each
      // shows the default table with 200 to 30 and the two zeros.
      const char* made = c.listing == 1 ? "GLINTER.NHS" : "GLINTER.PHS";
      const char* other = c.listing == 1 ? "GLINTER.PHS" : "GLINTER.NHS";
      EXPECT_EQ(folder.Read(made), FileImage(DefaultTable()));
      // Showing one listing must not create the other table as a side effect.
      EXPECT_FALSE(folder.Exists(other));
      const char* scores[6] = {"..20000", "..15000", "..12000",
                               "...9000", "...5000", "...3000"};
      for (int line = 0; line < 6; ++line)
        ExpectCells(f, 225, 90 + 11 * line, scores[line]);
    }
  }
}

}  // namespace
