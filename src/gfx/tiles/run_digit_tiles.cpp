// The run digits of the game screen: bold digits cut out of a yellow
// plate.
#include "gfx/tiles.h"
#include "gfx/tiles/palette_ramps.h"
#include "gfx/tiles/tile_art.h"

namespace {

using tile_art::CutOut;
using tile_art::kPairsOf;
using tile_art::TextArt;
using tile_art::View;

// Entry 41 is also the ink of the score digits, so changing its colour in the palette changes both
// sets.
constexpr uint8_t kPlate = pal::kRunPlate;

// All ten digits keep inside columns 2 to 9 and rows 1 to 10, so two tiles set side by side show
// at least four plate columns between the digits. Each string is 12 marks plus its terminator,
// which Paint looks for at index 12.
constexpr TextArt<12, 12> kZeroArt = {{
    "............",
    "....####....",
    "...##..##...",
    "..##....##..",
    "..##....##..",
    "..##....##..",
    "..##....##..",
    "..##....##..",
    "..##....##..",
    "...##..##...",
    "....####....",
    "............",
}};

constexpr TextArt<12, 12> kOneArt = {{
    "............",
    ".....##.....",
    "....###.....",
    "...####.....",
    ".....##.....",
    ".....##.....",
    ".....##.....",
    ".....##.....",
    ".....##.....",
    ".....##.....",
    "...######...",
    "............",
}};

// The diagonal moves one column left per row, from column 7 in row 5 to column 3 in row 9, just
// above the foot.
constexpr TextArt<12, 12> kTwoArt = {{
    "............",
    "...######...",
    "..##....##..",
    "........##..",
    "........##..",
    ".......##...",
    "......##....",
    ".....##.....",
    "....##......",
    "...##.......",
    "..########..",
    "............",
}};

constexpr TextArt<12, 12> kThreeArt = {{
    "............",
    "...######...",
    "..##....##..",
    "........##..",
    "........##..",
    ".....####...",
    "........##..",
    "........##..",
    "........##..",
    "..##....##..",
    "...######...",
    "............",
}};

constexpr TextArt<12, 12> kFourArt = {{
    "............",
    ".......##...",
    "......###...",
    ".....####...",
    "....##.##...",
    "...##..##...",
    "..##...##...",
    "..########..",
    ".......##...",
    ".......##...",
    ".......##...",
    "............",
}};

constexpr TextArt<12, 12> kFiveArt = {{
    "............",
    "..########..",
    "..##........",
    "..##........",
    "..#######...",
    "........##..",
    "........##..",
    "........##..",
    "........##..",
    "..##....##..",
    "...######...",
    "............",
}};

constexpr TextArt<12, 12> kSixArt = {{
    "............",
    "....#####...",
    "...##.......",
    "..##........",
    "..##........",
    "..#######...",
    "..##....##..",
    "..##....##..",
    "..##....##..",
    "..##....##..",
    "...######...",
    "............",
}};

// Steeper than the diagonal of the two: the stroke moves one column left only every second row,
// from column 7 in rows 3 and 4 to column 4 in rows 9 and 10.
constexpr TextArt<12, 12> kSevenArt = {{
    "............",
    "..########..",
    "........##..",
    ".......##...",
    ".......##...",
    "......##....",
    "......##....",
    ".....##.....",
    ".....##.....",
    "....##......",
    "....##......",
    "............",
}};

// The waist is row 5, above the middle, which leaves three rows of sides in the upper loop and
// four in the lower.
constexpr TextArt<12, 12> kEightArt = {{
    "............",
    "...######...",
    "..##....##..",
    "..##....##..",
    "..##....##..",
    "...######...",
    "..##....##..",
    "..##....##..",
    "..##....##..",
    "..##....##..",
    "...######...",
    "............",
}};

// This is kSixArt turned by half a circle: row r of the six read backwards is row 11 - r here. Row
// 5 of the six, "..#######...", gives row 6, "...#######..". Edit both to keep them matched.
constexpr TextArt<12, 12> kNineArt = {{
    "............",
    "...######...",
    "..##....##..",
    "..##....##..",
    "..##....##..",
    "..##....##..",
    "...#######..",
    "........##..",
    "........##..",
    ".......##...",
    "...#####....",
    "............",
}};

// Each picture needs a named constexpr variable with static storage, because kPairsOf takes it by
// reference as a template argument; the temporary that CutOut returns could not be passed there.
constexpr auto kZero = CutOut(kZeroArt, kPlate);
constexpr auto kOne = CutOut(kOneArt, kPlate);
constexpr auto kTwo = CutOut(kTwoArt, kPlate);
constexpr auto kThree = CutOut(kThreeArt, kPlate);
constexpr auto kFour = CutOut(kFourArt, kPlate);
constexpr auto kFive = CutOut(kFiveArt, kPlate);
constexpr auto kSix = CutOut(kSixArt, kPlate);
constexpr auto kSeven = CutOut(kSevenArt, kPlate);
constexpr auto kEight = CutOut(kEightArt, kPlate);
constexpr auto kNine = CutOut(kNineArt, kPlate);

}  // namespace

// The sizes differ from digit to digit: kZero takes 48 pairs, 96 bytes, and kOne 32 pairs, 64
// bytes, both for 144 pixels.
const ImageData RunZero = View(kPairsOf<kZero>);
const ImageData RunOne = View(kPairsOf<kOne>);
const ImageData RunTwo = View(kPairsOf<kTwo>);
const ImageData RunThree = View(kPairsOf<kThree>);
const ImageData RunFour = View(kPairsOf<kFour>);
const ImageData RunFive = View(kPairsOf<kFive>);
const ImageData RunSix = View(kPairsOf<kSix>);
const ImageData RunSeven = View(kPairsOf<kSeven>);
const ImageData RunEight = View(kPairsOf<kEight>);
const ImageData RunNine = View(kPairsOf<kNine>);
