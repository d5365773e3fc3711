#include "gfx/screen_layout.h"
#include "gfx/tiles.h"
#include "scores/glyphs.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"

namespace {

constexpr int kFirstRow = layout::kListingTop;
constexpr int kLinePitch = layout::kListingPitch;
constexpr int kNameColumn = layout::kListingNameLeft;
constexpr int kUnitsColumn = layout::kListingUnitsLeft;

}  // namespace

void DisplayNormalScores(int HSListing) {
  const PlayerScores record =
      OpenFile(HSListing == 2 ? kSecondTableName : kGameTableName);

  int Vertical = kFirstRow;
  for (int Wrap = 0; Wrap < kTableEntries; ++Wrap) {
    uint8_t UserName[kNameBytes] = {};
    CopyName(UserName, record.entry[static_cast<size_t>(Wrap)].UserName);
    int Position = kNameColumn;
    // At most 17 glyphs: a field with no NUL ends at its last byte.
    for (int LetterLoop = 0; LetterLoop < kNameBytes; ++LetterLoop) {
      if (UserName[LetterLoop] == 0) break;
      DrawGlyph(Position, Vertical, GlyphForCharacter(UserName[LetterLoop]));
      Position += kGlyphPitch;
    }
    Vertical += kLinePitch;
  }

  // All names are drawn before the first score.
  for (int Wrap = 0; Wrap < kTableEntries; ++Wrap) {
    DisplayScoreHS(record.entry[static_cast<size_t>(Wrap)].UserScore,
                   kFirstRow + kLinePitch * Wrap);
  }
}

void DisplayScoreHS(unsigned Score, int Vertical) {
  // Places 1 to 5: ten-thousands down to units, right-aligned on the
  // units column.
  static constexpr int kPlaceValue[6] = {0, 10000, 1000, 100, 10, 1};
  static constexpr int kColumn[6] = {0,
                                     kUnitsColumn - 4 * kGlyphPitch,
                                     kUnitsColumn - 3 * kGlyphPitch,
                                     kUnitsColumn - 2 * kGlyphPitch,
                                     kUnitsColumn - kGlyphPitch,
                                     kUnitsColumn};

  Score &= 0xFFFF;
  int Trip = 0;
  while (Trip == 0) {
    int Factor = Score > 9999  ? 1
                 : Score > 999 ? 2
                 : Score > 99  ? 3
                 : Score > 9   ? 4
                               : 5;
    const int Position = kColumn[Factor];
    int Number;
    if (Factor < 5) {
      Number = static_cast<int>(Score) / kPlaceValue[Factor];
      // Zeros in every place to the right: a rest that skips places
      // (20005 leaves 5) leaves them standing.
      for (int x = Position + kGlyphPitch; x <= kUnitsColumn; x += kGlyphPitch)
        DrawGlyph(x, Vertical, Number0);
      Score -= static_cast<unsigned>(Number * kPlaceValue[Factor]);
    } else {
      Number = static_cast<int>(Score);
      Trip = 1;
    }
    DrawGlyph(Position, Vertical, GlyphForDigit(Number));
  }
  // Every score is shown a hundred times its value.
  DrawGlyph(kUnitsColumn + kGlyphPitch, Vertical, Number0);
  DrawGlyph(kUnitsColumn + 2 * kGlyphPitch, Vertical, Number0);
}
