// The option values 1, 2 and 3 of the players and pace choices: the digit
// cut out of a bright plate (chosen) or a dim one (not chosen).
#include "gfx/tiles.h"
#include "gfx/tiles/palette_ramps.h"
#include "gfx/tiles/tile_art.h"

namespace {

using tile_art::CutOut;
using tile_art::kPairsOf;
using tile_art::TextArt;
using tile_art::View;

// The game palette sets this entry to (0, 63, 63) and the dim one to (0, 32, 63), so green alone
// tells the two plates apart.
constexpr uint8_t kOnPlate = pal::kOptionLit;
constexpr uint8_t kOffPlate = pal::kOptionUnlit;

// The digits share one frame, rows 2 to 9 and columns 3 to 8 counted from 0, which keeps them
// level from button to button. The 12x12 size matches layout::kValueButtonSide.
constexpr TextArt<12, 12> kOne = {{
    "............",
    "............",
    ".....##.....",
    "....###.....",
    "...####.....",
    ".....##.....",
    ".....##.....",
    ".....##.....",
    ".....##.....",
    "...######...",
    "............",
    "............",
}};

constexpr TextArt<12, 12> kTwo = {{
    "............",
    "............",
    "....####....",
    "...##..##...",
    ".......##...",
    "......##....",
    ".....##.....",
    "....##......",
    "...##.......",
    "...######...",
    "............",
    "............",
}};

constexpr TextArt<12, 12> kThree = {{
    "............",
    "............",
    "....####....",
    "...##..##...",
    ".......##...",
    ".....###....",
    ".......##...",
    ".......##...",
    "...##..##...",
    "....####....",
    "............",
    "............",
}};

// Each drawing is used twice with just the plate changed, so the lit and dim digits cannot differ
// in shape.
constexpr auto kOneOn = CutOut(kOne, kOnPlate);
constexpr auto kOneOff = CutOut(kOne, kOffPlate);
constexpr auto kTwoOn = CutOut(kTwo, kOnPlate);
constexpr auto kTwoOff = CutOut(kTwo, kOffPlate);
constexpr auto kThreeOn = CutOut(kThree, kOnPlate);
constexpr auto kThreeOff = CutOut(kThree, kOffPlate);

}  // namespace

// Stored as (count, value) pairs, so these need the pair decoder; a raw copy would show the counts
// as pixels.
const ImageData OneOn = View(kPairsOf<kOneOn>);
const ImageData OneOff = View(kPairsOf<kOneOff>);
const ImageData TwoOn = View(kPairsOf<kTwoOn>);
const ImageData TwoOff = View(kPairsOf<kTwoOff>);
const ImageData ThreeOn = View(kPairsOf<kThreeOn>);
const ImageData ThreeOff = View(kPairsOf<kThreeOff>);
