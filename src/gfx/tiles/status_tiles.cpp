// The status words of the game screen, each cut out of its own plate:
// PAUSE on red, WAIT on yellow, READY on green.
#include "gfx/tiles.h"
#include "gfx/tiles/palette_ramps.h"
#include "gfx/tiles/tile_art.h"

namespace {

using tile_art::CutOut;
using tile_art::kPairsOf;
using tile_art::TextArt;
using tile_art::View;

// The three words share one tile size, so any of them drawn at the same place covers the one
// before it completely.
constexpr TextArt<26, 7> kPauseArt = {{
    "..........................",
    ".###...##..#..#..###.####.",
    ".#..#.#..#.#..#.#....#....",
    ".###..####.#..#..##..###..",
    ".#....#..#.#..#....#.#....",
    ".#....#..#..##..###..####.",
    "..........................",
}};

// The shortest word, centred with three plate columns at each side where the other two have one.
constexpr TextArt<26, 7> kWaitArt = {{
    "..........................",
    "...#...#..##..###.#####...",
    "...#...#.#..#..#....#.....",
    "...#.#.#.####..#....#.....",
    "...#.#.#.#..#..#....#.....",
    "....#.#..#..#.###...#.....",
    "..........................",
}};

constexpr TextArt<26, 7> kReadyArt = {{
    "..........................",
    ".###..###..##..###..#...#.",
    ".#..#.#...#..#.#..#..#.#..",
    ".###..##..####.#..#...#...",
    ".#.#..#...#..#.#..#...#...",
    ".#..#.###.#..#.###....#...",
    "..........................",
}};

// These plates are entries 125, 122 and 206, which the lit red, yellow and green pads also use at
// their centres, so recolouring an entry changes the pads too.
constexpr auto kPause = CutOut(kPauseArt, pal::kPausePlate);
constexpr auto kWait = CutOut(kWaitArt, pal::kWaitPlate);
constexpr auto kReady = CutOut(kReadyArt, pal::kReadyPlate);

}  // namespace

// Each array behind a view has static storage, so the pointer passed on stays valid while the
// program runs.
const ImageData Pause = View(kPairsOf<kPause>);
const ImageData Wait = View(kPairsOf<kWait>);
const ImageData Ready = View(kPairsOf<kReady>);
