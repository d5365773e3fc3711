#include <cstdint>

#include "scores/high_scores.h"
#include "scores/score_file.h"

void BubbleSortScores() {
  PlayerScores record = OpenFile(kGameTableName);
  auto& e = record.entry;
  int Flag;
  do {
    Flag = 0;
    // Passes run from the top and swap only when the lower score is
    // greater, so equal scores keep their order: the older entry stays
    // above a new one of the same score.
    for (size_t i = 0; i + 1 < e.size(); ++i) {
      if (e[i + 1].UserScore > e[i].UserScore) {
        uint8_t TempName[kNameBytes] = {};
        const uint16_t TempScore = e[i].UserScore;
        CopyName(TempName, e[i].UserName);
        e[i].UserScore = e[i + 1].UserScore;
        CopyName(e[i].UserName, e[i + 1].UserName);
        e[i + 1].UserScore = TempScore;
        CopyName(e[i + 1].UserName, TempName);
        Flag = 1;
      }
    }
  } while (Flag == 1);
  // Written back even when nothing moved: the game's own repeat.
  WriteScoreFile(kGameTableName, record);
}
