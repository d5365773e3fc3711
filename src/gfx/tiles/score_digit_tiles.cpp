// The score digits of the game screen: yellow digits ('#') on a dark blue
// plate ('.'), the way round opposite to the other widget tiles.
#include "gfx/tiles.h"
#include "gfx/tiles/palette_ramps.h"
#include "gfx/tiles/tile_art.h"

namespace {

using tile_art::kPairsOf;
using tile_art::Paint;
using tile_art::Pixels;
using tile_art::TextArt;
using tile_art::View;

// CutOut always paints '#' black, so these digits need a legend of their own. The top row of
// kOneArt becomes three pixels of 172, one of 41 and three of 172. A mark outside the legend makes
// Require throw, which stops the build because the results initialise constexpr variables.
constexpr Pixels<7, 7> Digit(const TextArt<7, 7>& art) {
  return Paint(art, {{'#', pal::kRunPlate}, {'.', pal::kScorePlate}});
}

// The digits use the full height, rows 0 to 6, and leave one plate column at each side, so unlike
// the run digits they have no blank row above or below.
constexpr TextArt<7, 7> kZeroArt = {{
    "..###..",
    ".#...#.",
    ".#...#.",
    ".#...#.",
    ".#...#.",
    ".#...#.",
    "..###..",
}};

constexpr TextArt<7, 7> kOneArt = {{
    "...#...",
    "..##...",
    "...#...",
    "...#...",
    "...#...",
    "...#...",
    "..###..",
}};

constexpr TextArt<7, 7> kTwoArt = {{
    "..###..",
    ".#...#.",
    ".....#.",
    "....#..",
    "...#...",
    "..#....",
    ".#####.",
}};

constexpr TextArt<7, 7> kThreeArt = {{
    ".#####.",
    "....#..",
    "...#...",
    "....#..",
    ".....#.",
    ".#...#.",
    "..###..",
}};

constexpr TextArt<7, 7> kFourArt = {{
    "....#..",
    "...##..",
    "..#.#..",
    ".#..#..",
    ".#####.",
    "....#..",
    "....#..",
}};

constexpr TextArt<7, 7> kFiveArt = {{
    ".#####.",
    ".#.....",
    ".####..",
    ".....#.",
    ".....#.",
    ".#...#.",
    "..###..",
}};

constexpr TextArt<7, 7> kSixArt = {{
    "...##..",
    "..#....",
    ".#.....",
    ".####..",
    ".#...#.",
    ".#...#.",
    "..###..",
}};

constexpr TextArt<7, 7> kSevenArt = {{
    ".#####.",
    ".....#.",
    "....#..",
    "...#...",
    "..#....",
    "..#....",
    "..#....",
}};

constexpr TextArt<7, 7> kEightArt = {{
    "..###..",
    ".#...#.",
    ".#...#.",
    "..###..",
    ".#...#.",
    ".#...#.",
    "..###..",
}};

// A half turn of kSixArt, as with the run digits: row r of the six read backwards is row 6 - r
// here.
constexpr TextArt<7, 7> kNineArt = {{
    "..###..",
    ".#...#.",
    ".#...#.",
    "..####.",
    ".....#.",
    "....#..",
    "..##...",
}};

// The run digits use these same names, but the unnamed namespace makes them separate objects, so
// kPairsOf<kZero> is a different array in each file.
constexpr auto kZero = Digit(kZeroArt);
constexpr auto kOne = Digit(kOneArt);
constexpr auto kTwo = Digit(kTwoArt);
constexpr auto kThree = Digit(kThreeArt);
constexpr auto kFour = Digit(kFourArt);
constexpr auto kFive = Digit(kFiveArt);
constexpr auto kSix = Digit(kSixArt);
constexpr auto kSeven = Digit(kSevenArt);
constexpr auto kEight = Digit(kEightArt);
constexpr auto kNine = Digit(kNineArt);

}  // namespace

// Short runs make the pairs longer than the picture: kZero has 31 runs and takes 62 bytes for 49
// pixels.
const ImageData ScoreZero = View(kPairsOf<kZero>);
const ImageData ScoreOne = View(kPairsOf<kOne>);
const ImageData ScoreTwo = View(kPairsOf<kTwo>);
const ImageData ScoreThree = View(kPairsOf<kThree>);
const ImageData ScoreFour = View(kPairsOf<kFour>);
const ImageData ScoreFive = View(kPairsOf<kFive>);
const ImageData ScoreSix = View(kPairsOf<kSix>);
const ImageData ScoreSeven = View(kPairsOf<kSeven>);
const ImageData ScoreEight = View(kPairsOf<kEight>);
const ImageData ScoreNine = View(kPairsOf<kNine>);
