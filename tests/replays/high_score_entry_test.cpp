// A whole session, replayed in-process: a game whose score enters the
// table, a name typed with a Backspace on the way, and the listing.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>

#include "gfx/tiles.h"
#include "machine/core/machine.h"
#include "machine/core/program_end.h"
#include "machine/headless/headless_backend.h"
#include "machine/replay/session_config.h"
#include "program/glinter2.h"
#include "support/test_machine.h"

namespace {

using Frame = std::array<uint8_t, 64000>;

// A table whose lowest entry is 0, so the game's 2 points enter it.
std::vector<uint8_t> StartingTable() {
  const char* names[6] = {"ALPHA", "BRAVO", "CHARLIE",
                          "DELTA", "ECHO",  "FOXTROT"};
  const int scores[6] = {50, 40, 30, 20, 10, 0};
  std::vector<uint8_t> table(114, 0);
  for (size_t e = 0; e < 6; ++e) {
    for (size_t i = 0; names[e][i]; ++i) {
      table[e * 19 + i] = static_cast<uint8_t>(names[e][i]);
    }
    table[e * 19 + 17] = static_cast<uint8_t>(scores[e]);
  }
  return table;
}

// True when the 5x5 glyph `tile` stands at (column, row) of `frame`.
bool GlyphAt(const Frame& frame, const ImageData& tile, int column, int row) {
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      if (frame[static_cast<size_t>((row + y) * 320 + column + x)] !=
          tile.bytes[y * 5 + x]) {
        return false;
      }
    }
  }
  return true;
}

TEST(HighScoreReplay, TheEnteredNameTakesItsRankAndShows) {
  testing_support::TempFolder folder;
  folder.CopyResourceFile();
  folder.Write("GLINTER.NHS", StartingTable());

  std::ifstream in(GLINTER_SOURCE_DIR "/tests/replays/high_score_entry.replay");
  std::stringstream text;
  text << in.rdbuf();
  pc::ReplayScript script;
  std::string error;
  ASSERT_TRUE(pc::ParseReplayScript(text.str(), script, error)) << error;

  pc::HeadlessBackend backend(script);
  pc::Machine machine(pc::MachineConfigFromScript(script), &backend);
  pc::InstallMachine(&machine);

  // The picture as the player saw it at two moments: the name field just
  // before Enter, and the first listing.
  constexpr int64_t kNameTypedNs = 32'900'000'000;
  constexpr int64_t kListingNs = 37'000'000'000;
  Frame name_field{}, listing{};
  bool have_name = false, have_listing = false;
  backend.SetIdleObserver([&, &m = machine](int64_t now) {
    if (!have_name && now >= kNameTypedNs) {
      std::copy(m.frame(), m.frame() + 64000, name_field.begin());
      have_name = true;
    }
    if (!have_listing && now >= kListingNs) {
      std::copy(m.frame(), m.frame() + 64000, listing.begin());
      have_listing = true;
    }
  });
  int status = -1;
  try {
    status = GlinterMain();
  } catch (const pc::ProgramEnd& end) {
    status = end.status;
  }
  pc::InstallMachine(nullptr);
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(have_name);
  ASSERT_TRUE(have_listing);

  // The name field: A at 138, C over the erased B at 144, 150 blank.
  EXPECT_TRUE(GlyphAt(name_field, LetterA, 138, 75));
  EXPECT_TRUE(GlyphAt(name_field, LetterC, 144, 75));
  EXPECT_TRUE(GlyphAt(name_field, Space, 150, 75));

  // The file: AC with 2 points replaced the last entry; the bytes after
  // its NUL are the old field's.
  std::vector<uint8_t> expected = StartingTable();
  expected[95] = 'A';
  expected[96] = 'C';
  expected[97] = 0;
  expected[112] = 2;
  EXPECT_EQ(folder.Read("GLINTER.NHS"), expected);

  // The listing: line 6 (row 145) shows AC and 2 followed by two zeros.
  EXPECT_TRUE(GlyphAt(listing, LetterA, 68, 145));
  EXPECT_TRUE(GlyphAt(listing, LetterC, 74, 145));
  EXPECT_TRUE(GlyphAt(listing, Number2, 249, 145));
  EXPECT_TRUE(GlyphAt(listing, Number0, 255, 145));
  EXPECT_TRUE(GlyphAt(listing, Number0, 261, 145));
  // Line 1 still shows ALPHA with 50.
  EXPECT_TRUE(GlyphAt(listing, LetterA, 68, 90));
  EXPECT_TRUE(GlyphAt(listing, Number5, 243, 90));
}

}  // namespace
