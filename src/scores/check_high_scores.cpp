#include "scores/high_scores.h"
#include "scores/score_file.h"

int CheckHighScores(unsigned Score) {
  const PlayerScores table = OpenFile(kGameTableName);
  // Unsigned, and strictly greater: a tie with the lowest entry stays out,
  // and a score of 0 never enters.
  return static_cast<uint16_t>(Score) > table.entry[kTableEntries - 1].UserScore
             ? 1
             : 0;
}
