/*
 * Turns a digit into a pointer to its shared tile, through one table per display whose entry order
 * is the mapping.
 */
#include "gfx/digit_tiles.h"

#include "gfx/tiles.h"

namespace gfx {

const ImageData* RunDigit(int digit) {
  static const ImageData* const kTiles[10] = {
      &RunZero, &RunOne, &RunTwo,   &RunThree, &RunFour,
      &RunFive, &RunSix, &RunSeven, &RunEight, &RunNine};
  // A run of 100 asks for digit 10 and gets nullptr here.
  return digit >= 0 && digit <= 9 ? kTiles[digit] : nullptr;
}

const ImageData* ScoreDigit(int digit) {
  static const ImageData* const kTiles[10] = {
      &ScoreZero, &ScoreOne, &ScoreTwo,   &ScoreThree, &ScoreFour,
      &ScoreFive, &ScoreSix, &ScoreSeven, &ScoreEight, &ScoreNine};
  return digit >= 0 && digit <= 9 ? kTiles[digit] : nullptr;
}

}  // namespace gfx
