// MainScreen: the game board. The pad tray across the top, then the round
// numerals, the status word and the run, and the two player plates with
// their scores. Every widget the game draws has a sunken well; the score
// wells are in the score plate colour so places not yet drawn look clean.
#include "pad_tray.h"
#include "pictures.h"

namespace art {

Canvas PaintMainScreen() {
  Canvas c(layout::kPanel);
  ScreenFrame(c);
  PadTray(c, layout::kGamePadTop);

  // Rounds.
  Panel(c, {46, 94, 93, 155});
  TextCentred(c, 48, 91, 97, "ROUND", Font::kSmall, pal::kTextWhite);
  const auto& round_rows = layout::kRoundTops;
  for (int k = 0; k < 3; ++k) {
    Well(c, {52, round_rows[k] - 3, 66, round_rows[k] + 11}, pal::kBlack);
    // A small pip per round played so far: one, two, three.
    for (int pip = 0; pip <= k; ++pip)
      PadGem(c, 72 + 6 * pip, round_rows[k] + 2, 5, pip == 0 ? 0 : pip, false);
  }

  // Status and run.
  Panel(c, {96, 94, 141, 155});
  Well(c, {103, 99, 134, 111}, pal::kBlack);
  TextCentred(c, 98, 139, 116, "RUN", Font::kSmall, pal::kTextWhite);
  Well(c, {101, 134, 133, 151}, pal::kBlack);

  // Players.
  Panel(c, {144, 94, 273, 155});
  HLine(c, 148, 269, 124, pal::kSteel[5]);
  HLine(c, 148, 269, 125, pal::kSteel[16]);
  const auto& plate_rows = layout::kPlayerPlateTops;
  const auto& score_rows = layout::kScoreTops;
  for (int p = 0; p < 2; ++p) {
    Well(c, {182, plate_rows[p] - 3, 233, plate_rows[p] + 11}, pal::kBlack);
    Frame(c, {157, plate_rows[p] - 2, 169, plate_rows[p] + 10}, pal::kShade[0]);
    PadGem(c, 158, plate_rows[p] - 1, 11, p == 0 ? 0 : 3);
    Well(c, {205, score_rows[p] - 3, 267, score_rows[p] + 9}, pal::kScorePlate);
    Text(c, 152, score_rows[p], "SCORE", Font::kSmall, pal::kTextSoft);
  }
  return c;
}

}  // namespace art
