#include <string>

#include "gfx/screen_layout.h"
#include "gfx/screen_pictures.h"
#include "gfx/tiles.h"
#include "machine/core/dos_files.h"
#include "platform/platform.h"
#include "scores/glyphs.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"

namespace {

constexpr int kBackspace = 14;
constexpr int kEnter = 28;
constexpr int kMaxLetters = kNameBytes - 1;  // room for the NUL
constexpr int kNameRow = layout::kNameEntryTop;
constexpr int kFirstCell = layout::kNameEntryLeft;

// Tells the player whose score another game pushed out of the table
// while the name was typed; the table is left as it is.
void TellScoreNoLongerEnters(const uint8_t* name, unsigned Score) {
  std::string text = "the score " + std::to_string(Score) + "00";
  if (name[0] != 0)
    text += " of " + std::string(reinterpret_cast<const char*>(name));
  text +=
      " no longer makes the table: another game entered higher scores "
      "meanwhile; the table is left as it is";
  pc::TellAboutFile(kGameTableName, text.c_str());
}

}  // namespace

void WriteHighScores(ImageData PCX, unsigned Score) {
  uint8_t EnterName[kNameBytes];
  for (uint8_t& c : EnterName) c = ' ';
  int Position = kFirstCell;
  int Letter = 0;

  // The keyboard buffer is not emptied first: keys typed before the entry
  // began are taken as typed.
  DisplayPrompt(PCX);

  for (;;) {
    int UserInput;
    do {
      UserInput = GetKey();
    } while (UserInput == 0);

    if (UserInput == kEnter) break;
    if (UserInput == kBackspace) {
      if (Letter == 0) {
        // Blanks the empty first cell all the same: the game's own repeat.
        DrawGlyph(kFirstCell, kNameRow, Space);
      } else {
        Position -= kGlyphPitch;
        DrawGlyph(Position, kNameRow, Space);
        --Letter;
      }
      continue;
    }
    const uint8_t ch = NameCharacterForScanCode(UserInput);
    if (ch != 0 && Letter < kMaxLetters) {
      DrawGlyph(Position, kNameRow, GlyphForCharacter(ch));
      EnterName[Letter] = ch;
      Position += kGlyphPitch;
      ++Letter;
    }
  }
  EnterName[Letter] = 0;

  // Another game in the same folder may have entered scores since this
  // one's score was tested: the table is read afresh, as one update with
  // the writes below, and the name goes into the table as it is now.
  PlayerScores record = OpenFileForUpdate(kGameTableName);
  ScoreEntry& last = record.entry[kTableEntries - 1];
  if (static_cast<uint16_t>(Score) <= last.UserScore) {
    TellScoreNoLongerEnters(EnterName, Score);
    return;
  }
  CopyName(last.UserName, EnterName);
  last.UserScore = static_cast<uint16_t>(Score);
  // Written here and again by the sort: the game's own repeat.
  WriteScoreFile(kGameTableName, record);
  BubbleSortScores();
}
