// The 5x5 letter and digit glyphs of the name entry and the high-score
// tables: ink 35 on background 228, drawn opaque so a glyph fills its
// whole cell and Space blanks one.
#include "gfx/tiles.h"
#include "gfx/tiles/palette_ramps.h"
#include "gfx/tiles/tile_art.h"

namespace {

using Glyph = tile_art::TextArt<5, 5>;

// Turns a 5x5 text drawing into palette indices at compile time: '#' becomes the ink and '.' the
// background. The background is kOptionUnlit, the entry option_value_tiles.cpp also uses for its
// dim plates, so changing that colour changes both.
constexpr tile_art::Pixels<5, 5> Ink(const Glyph& art) {
  return tile_art::Paint(art,
                         {{'#', pal::kGlyphInk}, {'.', pal::kOptionUnlit}});
}

// Each string is a pixel row from the top and each character a column, so a drawing must stay five
// strings of five characters. The top row of A becomes 35 five times, the second row 35, 228, 228,
// 228, 35.
constexpr auto kLetterA = Ink(Glyph{{
    "#####",
    "#...#",
    "#...#",
    "#####",
    "#...#",
}});
// The short first two rows are what set B apart from 8; the lower three rows are the same in both.
constexpr auto kLetterB = Ink(Glyph{{
    "####.",
    "#..#.",
    "#####",
    "#...#",
    "#####",
}});
constexpr auto kLetterC = Ink(Glyph{{
    "#####",
    "#....",
    "#....",
    "#....",
    "#####",
}});
// One pixel, the open top right corner, tells D from O.
constexpr auto kLetterD = Ink(Glyph{{
    "####.",
    "#...#",
    "#...#",
    "#...#",
    "#####",
}});
constexpr auto kLetterE = Ink(Glyph{{
    "#####",
    "#....",
    "####.",
    "#....",
    "#####",
}});
// The first four rows match E, so the missing foot is the whole difference.
constexpr auto kLetterF = Ink(Glyph{{
    "#####",
    "#....",
    "####.",
    "#....",
    "#....",
}});
// Differs from 6 by a single pixel, the gap in the second column of the middle row.
constexpr auto kLetterG = Ink(Glyph{{
    "#####",
    "#....",
    "#.###",
    "#...#",
    "#####",
}});
constexpr auto kLetterH = Ink(Glyph{{
    "#...#",
    "#...#",
    "#####",
    "#...#",
    "#...#",
}});
constexpr auto kLetterI = Ink(Glyph{{
    "#####",
    "..#..",
    "..#..",
    "..#..",
    "#####",
}});
constexpr auto kLetterJ = Ink(Glyph{{
    "....#",
    "....#",
    "....#",
    "#...#",
    "#####",
}});
constexpr auto kLetterK = Ink(Glyph{{
    "#..#.",
    "#..#.",
    "#####",
    "#...#",
    "#...#",
}});
constexpr auto kLetterL = Ink(Glyph{{
    "#....",
    "#....",
    "#....",
    "#....",
    "#####",
}});
constexpr auto kLetterM = Ink(Glyph{{
    "##.##",
    "#.#.#",
    "#.#.#",
    "#...#",
    "#...#",
}});
constexpr auto kLetterN = Ink(Glyph{{
    "#...#",
    "##..#",
    "#.#.#",
    "#..##",
    "#...#",
}});
// Pixel for pixel the same drawing as kNumber0, so the two cannot be told apart on screen.
constexpr auto kLetterO = Ink(Glyph{{
    "#####",
    "#...#",
    "#...#",
    "#...#",
    "#####",
}});
constexpr auto kLetterP = Ink(Glyph{{
    "#####",
    "#...#",
    "#####",
    "#....",
    "#....",
}});
constexpr auto kLetterQ = Ink(Glyph{{
    "#####",
    "#...#",
    "#.#.#",
    "#..##",
    "#####",
}});
constexpr auto kLetterR = Ink(Glyph{{
    "#####",
    "#...#",
    "#####",
    "#..#.",
    "#..##",
}});
// The same drawing as kNumber5.
constexpr auto kLetterS = Ink(Glyph{{
    "#####",
    "#....",
    "#####",
    "....#",
    "#####",
}});
constexpr auto kLetterT = Ink(Glyph{{
    "#####",
    "..#..",
    "..#..",
    "..#..",
    "..#..",
}});
constexpr auto kLetterU = Ink(Glyph{{
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#####",
}});
// Differs from U in the two open bottom corners alone.
constexpr auto kLetterV = Ink(Glyph{{
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    ".###.",
}});
constexpr auto kLetterW = Ink(Glyph{{
    "#...#",
    "#...#",
    "#.#.#",
    "#.#.#",
    ".#.#.",
}});
// This is H with the ends of its middle row open; filling those two pixels would turn it into H.
constexpr auto kLetterX = Ink(Glyph{{
    "#...#",
    "#...#",
    ".###.",
    "#...#",
    "#...#",
}});
// The open top row separates Y from 9; the other four rows are equal.
constexpr auto kLetterY = Ink(Glyph{{
    "#...#",
    "#...#",
    "#####",
    "....#",
    "#####",
}});
// Differs from 2 in the middle row, where Z leaves both end pixels open.
constexpr auto kLetterZ = Ink(Glyph{{
    "#####",
    "....#",
    ".###.",
    "#....",
    "#####",
}});
// A full tile of background pixels, not an empty image: a tile without data would have nothing to
// paint over the old glyph with.
constexpr auto kSpace = Ink(Glyph{{
    ".....",
    ".....",
    ".....",
    ".....",
    ".....",
}});
// A separate tile although it equals kLetterO, so either one can be redrawn without changing the
// other.
constexpr auto kNumber0 = Ink(Glyph{{
    "#####",
    "#...#",
    "#...#",
    "#...#",
    "#####",
}});
// The flag at the upper left and the missing top bar keep 1 apart from I.
constexpr auto kNumber1 = Ink(Glyph{{
    "..#..",
    ".##..",
    "..#..",
    "..#..",
    "#####",
}});
constexpr auto kNumber2 = Ink(Glyph{{
    "#####",
    "....#",
    "#####",
    "#....",
    "#####",
}});
constexpr auto kNumber3 = Ink(Glyph{{
    "#####",
    "....#",
    ".####",
    "....#",
    "#####",
}});
constexpr auto kNumber4 = Ink(Glyph{{
    "#..#.",
    "#..#.",
    "#####",
    "...#.",
    "...#.",
}});
constexpr auto kNumber5 = Ink(Glyph{{
    "#####",
    "#....",
    "#####",
    "....#",
    "#####",
}});
constexpr auto kNumber6 = Ink(Glyph{{
    "#####",
    "#....",
    "#####",
    "#...#",
    "#####",
}});
constexpr auto kNumber7 = Ink(Glyph{{
    "#####",
    "....#",
    "....#",
    "...#.",
    "...#.",
}});
// Opening the right pixel of the second row gives 6, and opening the left pixel of the fourth
// gives 9.
constexpr auto kNumber8 = Ink(Glyph{{
    "#####",
    "#...#",
    "#####",
    "#...#",
    "#####",
}});
constexpr auto kNumber9 = Ink(Glyph{{
    "#####",
    "#...#",
    "#####",
    "....#",
    "#####",
}});

}  // namespace

// A const object at namespace scope is private to its file unless declared extern first, so these
// definitions need the declarations in tiles.h. The views are taken on the unpacked pixels (px),
// so glyphs must be drawn as raw rows, not by a run-length decoder.
const ImageData LetterA = tile_art::View(kLetterA.px);
const ImageData LetterB = tile_art::View(kLetterB.px);
const ImageData LetterC = tile_art::View(kLetterC.px);
const ImageData LetterD = tile_art::View(kLetterD.px);
const ImageData LetterE = tile_art::View(kLetterE.px);
const ImageData LetterF = tile_art::View(kLetterF.px);
const ImageData LetterG = tile_art::View(kLetterG.px);
const ImageData LetterH = tile_art::View(kLetterH.px);
const ImageData LetterI = tile_art::View(kLetterI.px);
const ImageData LetterJ = tile_art::View(kLetterJ.px);
const ImageData LetterK = tile_art::View(kLetterK.px);
const ImageData LetterL = tile_art::View(kLetterL.px);
const ImageData LetterM = tile_art::View(kLetterM.px);
const ImageData LetterN = tile_art::View(kLetterN.px);
const ImageData LetterO = tile_art::View(kLetterO.px);
const ImageData LetterP = tile_art::View(kLetterP.px);
const ImageData LetterQ = tile_art::View(kLetterQ.px);
const ImageData LetterR = tile_art::View(kLetterR.px);
const ImageData LetterS = tile_art::View(kLetterS.px);
const ImageData LetterT = tile_art::View(kLetterT.px);
const ImageData LetterU = tile_art::View(kLetterU.px);
const ImageData LetterV = tile_art::View(kLetterV.px);
const ImageData LetterW = tile_art::View(kLetterW.px);
const ImageData LetterX = tile_art::View(kLetterX.px);
const ImageData LetterY = tile_art::View(kLetterY.px);
const ImageData LetterZ = tile_art::View(kLetterZ.px);
const ImageData Space = tile_art::View(kSpace.px);
// The digits are ten separate objects, not an array, so code that turns a number into a glyph
// needs its own table or switch.
const ImageData Number0 = tile_art::View(kNumber0.px);
const ImageData Number1 = tile_art::View(kNumber1.px);
const ImageData Number2 = tile_art::View(kNumber2.px);
const ImageData Number3 = tile_art::View(kNumber3.px);
const ImageData Number4 = tile_art::View(kNumber4.px);
const ImageData Number5 = tile_art::View(kNumber5.px);
const ImageData Number6 = tile_art::View(kNumber6.px);
const ImageData Number7 = tile_art::View(kNumber7.px);
const ImageData Number8 = tile_art::View(kNumber8.px);
const ImageData Number9 = tile_art::View(kNumber9.px);
