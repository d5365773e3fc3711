// The round numerals I, II and III of the game screen, cut out of a bright
// green plate (the round being played) or a dark one.
#include "gfx/tiles.h"
#include "gfx/tiles/palette_ramps.h"
#include "gfx/tiles/tile_art.h"

namespace {

using tile_art::CutOut;
using tile_art::kPairsOf;
using tile_art::TextArt;
using tile_art::View;

constexpr uint8_t kOnPlate = pal::kRoundLit;
constexpr uint8_t kOffPlate = pal::kRoundUnlit;

// The three numerals share one plate size and are symmetrical about column 4: one stem there, two
// at columns 3 and 5, or three at columns 2, 4 and 6.
constexpr TextArt<9, 9> kOne = {{
    ".........",
    "...###...",
    "....#....",
    "....#....",
    "....#....",
    "....#....",
    "....#....",
    "...###...",
    ".........",
}};

constexpr TextArt<9, 9> kTwo = {{
    ".........",
    "..#####..",
    "...#.#...",
    "...#.#...",
    "...#.#...",
    "...#.#...",
    "...#.#...",
    "..#####..",
    ".........",
}};

constexpr TextArt<9, 9> kThree = {{
    ".........",
    ".#######.",
    "..#.#.#..",
    "..#.#.#..",
    "..#.#.#..",
    "..#.#.#..",
    "..#.#.#..",
    ".#######.",
    ".........",
}};

// Row 1 of kOne, three plate, three black and three plate pixels, will encode as (3, 20), (3, 0),
// (3, 20).
constexpr auto kOneOn = CutOut(kOne, kOnPlate);
constexpr auto kOneOff = CutOut(kOne, kOffPlate);
constexpr auto kTwoOn = CutOut(kTwo, kOnPlate);
constexpr auto kTwoOff = CutOut(kTwo, kOffPlate);
constexpr auto kThreeOn = CutOut(kThree, kOnPlate);
constexpr auto kThreeOff = CutOut(kThree, kOffPlate);

}  // namespace

const ImageData RoundOneOn = View(kPairsOf<kOneOn>);
const ImageData RoundOneOff = View(kPairsOf<kOneOff>);
const ImageData RoundTwoOn = View(kPairsOf<kTwoOn>);
const ImageData RoundTwoOff = View(kPairsOf<kTwoOff>);
const ImageData RoundThreeOn = View(kPairsOf<kThreeOn>);
const ImageData RoundThreeOff = View(kPairsOf<kThreeOff>);
