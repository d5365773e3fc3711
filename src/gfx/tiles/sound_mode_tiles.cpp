// The labels of the three sound modes: a loudspeaker with its sound waves
// (PC speaker), the loudspeaker crossed out (quiet) and a pair of notes in
// a frame (FM voice), each cut out of a bright plate (chosen) or a dim one.
#include "gfx/tiles.h"
#include "gfx/tiles/palette_ramps.h"
#include "gfx/tiles/tile_art.h"

namespace {

using tile_art::CutOut;
using tile_art::kPairsOf;
using tile_art::Paint;
using tile_art::TextArt;
using tile_art::View;

constexpr uint8_t kOnPlate = pal::kOptionLit;
constexpr uint8_t kOffPlate = pal::kOptionUnlit;
constexpr uint8_t kFrame = pal::kFmFrame;

constexpr TextArt<11, 11> kSpeaker = {{
    "...........",
    "....#...#..",
    "...##....#.",
    ".####.#..#.",
    ".####..#.#.",
    ".####..#.#.",
    ".####..#.#.",
    ".####.#..#.",
    "...##....#.",
    "....#...#..",
    "...........",
}};

constexpr TextArt<11, 11> kQuiet = {{
    "...........",
    "....#......",
    "...##......",
    ".####.#..#.",
    ".####..##..",
    ".####..##..",
    ".####.#..#.",
    ".####......",
    "...##......",
    "....#......",
    "...........",
}};

// '+' is the frame.
constexpr TextArt<11, 11> kNotes = {{
    "+++++++++++",
    "+.........+",
    "+...#####.+",
    "+...#####.+",
    "+...#...#.+",
    "+...#...#.+",
    "+...#...#.+",
    "+.###.###.+",
    "+.###.###.+",
    "+.........+",
    "+++++++++++",
}};

constexpr auto kPCSoundOn = CutOut(kSpeaker, kOnPlate);
constexpr auto kPCSoundOff = CutOut(kSpeaker, kOffPlate);
constexpr auto kQuietOn = CutOut(kQuiet, kOnPlate);
constexpr auto kQuietOff = CutOut(kQuiet, kOffPlate);
constexpr auto kSBOneOn =
    Paint(kNotes, {{'.', kOnPlate}, {'#', pal::kBlack}, {'+', kFrame}});
constexpr auto kSBOneOff =
    Paint(kNotes, {{'.', kOffPlate}, {'#', pal::kBlack}, {'+', kFrame}});

}  // namespace

const ImageData PCSoundOn = View(kPairsOf<kPCSoundOn>);
const ImageData PCSoundOff = View(kPairsOf<kPCSoundOff>);
const ImageData QuietOn = View(kPairsOf<kQuietOn>);
const ImageData QuietOff = View(kPairsOf<kQuietOff>);
const ImageData SBOneOn = View(kPairsOf<kSBOneOn>);
const ImageData SBOneOff = View(kPairsOf<kSBOneOff>);
