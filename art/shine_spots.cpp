// The nine twinkles of the splash, by the tiles they use. The E tiles
// serve two twinkles, so the splash shows the same pixels at both.
#include "pictures.h"

namespace art {

const ShineSpot kShineSpots[8] = {
    {"A_", 203, 63}, {"S_", 243, 89}, {"C_", 7, 84},   {"E_", 75, 63},
    {"L_", 69, 84},  {"O_", 134, 83}, {"N_", 159, 63}, {"I_", 178, 85},
};

}  // namespace art
