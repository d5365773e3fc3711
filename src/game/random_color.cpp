// RANDOM: the C library's reference generator (the one its standard
// describes), kept here so that a game replays the same on every host: the
// same seed always draws the same colours.
#include "game/random_color.h"

#include <cstdint>

#include "sound/color_codes.h"

namespace {

uint32_t next_value = 1;

}  // namespace

void SeedRandom(unsigned seed) { next_value = seed; }

int NextRandom() {
  next_value = next_value * 1103515245u + 12345u;
  return static_cast<int>((next_value / 65536u) % 32768u);
}

int GetNumber() {
  // 32-bit product: r * 4 reaches 131,068, beyond a 16-bit int.
  const int32_t r = NextRandom();
  return static_cast<int>(kBlue + (r * 4) / 32768);
}
