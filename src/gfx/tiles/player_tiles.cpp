// The player plates of the game screen: PLAYER 1 and PLAYER 2 cut out of
// a bright plate (whose turn it is) or a dark one.
#include "gfx/tiles.h"
#include "gfx/tiles/palette_ramps.h"
#include "gfx/tiles/tile_art.h"

namespace {

using tile_art::CutOut;
using tile_art::kPairsOf;
using tile_art::TextArt;
using tile_art::View;

constexpr uint8_t kOnPlate = pal::kPlayerLit;
constexpr uint8_t kOffPlate = pal::kPlayerUnlit;

// Only the plate colour separates the On and Off tiles, so an edit to this art changes both.
constexpr TextArt<46, 9> kPlayerOne = {{
    "..............................................",
    "..####..#.....###..#...#.####.####.......#....",
    "..#...#.#....#...#.#...#.#....#...#.....##....",
    "..#...#.#....#...#..#.#..#....#...#......#....",
    "..####..#....#####...#...###..####.......#....",
    "..#.....#....#...#...#...#....#.#........#....",
    "..#.....#....#...#...#...#....#..#.......#....",
    "..#.....####.#...#...#...####.#...#.....###...",
    "..............................................",
}};

// The first 35 columns match kPlayerOne mark for mark, so the word stays still when one tile is
// drawn over the other; the numerals keep to columns 39 to 43. A change to the lettering of PLAYER
// has to be made in both arts.
constexpr TextArt<46, 9> kPlayerTwo = {{
    "..............................................",
    "..####..#.....###..#...#.####.####......###...",
    "..#...#.#....#...#.#...#.#....#...#....#...#..",
    "..#...#.#....#...#..#.#..#....#...#........#..",
    "..####..#....#####...#...###..####........#...",
    "..#.....#....#...#...#...#....#.#........#....",
    "..#.....#....#...#...#...#....#..#......#.....",
    "..#.....####.#...#...#...####.#...#....#####..",
    "..............................................",
}};

// The shape becomes index 0 and the rest the plate, so the blank top row is 46 pixels of 7 and
// later encodes as the single pair (46, 7).
constexpr auto kPlayerOneOn = CutOut(kPlayerOne, kOnPlate);
constexpr auto kPlayerOneOff = CutOut(kPlayerOne, kOffPlate);
constexpr auto kPlayerTwoOn = CutOut(kPlayerTwo, kOnPlate);
constexpr auto kPlayerTwoOff = CutOut(kPlayerTwo, kOffPlate);

}  // namespace

// A const at namespace scope is private to its file unless declared extern first, so other files
// can link to these names only if such a declaration comes before this line.
const ImageData PlayerOneOn = View(kPairsOf<kPlayerOneOn>);
const ImageData PlayerOneOff = View(kPairsOf<kPlayerOneOff>);
const ImageData PlayerTwoOn = View(kPairsOf<kPlayerTwoOn>);
const ImageData PlayerTwoOff = View(kPairsOf<kPlayerTwoOff>);
