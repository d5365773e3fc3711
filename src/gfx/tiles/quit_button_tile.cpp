// QuitButton: the menu's tall Quit button as it looks pressed. The word
// QUIT reads downwards, one letter under the other, in white with a dark
// shadow on a grey face; the bevel is dark at the top and left and light at
// the bottom and right, as a button pushed into the panel, and the face and
// letters sit one pixel lower and further right than on the raised button.
#include "gfx/tiles.h"
#include "gfx/tiles/palette_ramps.h"
#include "gfx/tiles/tile_art.h"

namespace {

using tile_art::Pixels;
using tile_art::TextArt;

constexpr int kWidth = 39;
constexpr int kHeight = 94;

constexpr uint8_t kOutline = pal::kBlack;
constexpr uint8_t kOuterShade = pal::kGrey15;   // top and left, outer ring
constexpr uint8_t kInnerShade = pal::kBarDark;  // top and left, inner ring
constexpr uint8_t kOuterLight = pal::kGrey48;   // bottom and right, outer ring
constexpr uint8_t kInnerLight =
    pal::kBarMiddle;  // bottom and right, inner ring
constexpr uint8_t kFace = pal::kGrey37;
constexpr uint8_t kInk = pal::kWhite;
constexpr uint8_t kShadow = pal::kGrey15;

constexpr TextArt<17, 16> kQ = {{
    ".....#######.....",
    "...###########...",
    "..####.....####..",
    ".###.........###.",
    "####.........####",
    "###...........###",
    "###...........###",
    "###...........###",
    "###...........###",
    "###.....#.....###",
    "###.....###...###",
    "####.....###.####",
    ".###......######.",
    "..####.....####..",
    "...#############.",
    ".....#######..###",
}};

constexpr TextArt<17, 16> kU = {{
    "###...........###",
    "###...........###",
    "###...........###",
    "###...........###",
    "###...........###",
    "###...........###",
    "###...........###",
    "###...........###",
    "###...........###",
    "###...........###",
    "###...........###",
    "####.........####",
    ".###.........###.",
    "..####.....####..",
    "...###########...",
    ".....#######.....",
}};

constexpr TextArt<17, 16> kI = {{
    "....#########....",
    "....#########....",
    "....#########....",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    "....#########....",
    "....#########....",
    "....#########....",
}};

constexpr TextArt<17, 16> kT = {{
    "#################",
    "#################",
    "#################",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
    ".......###.......",
}};

constexpr const TextArt<17, 16>* kWord[4] = {&kQ, &kU, &kI, &kT};
constexpr int kLetterLeft = 11;
constexpr int kWordTop = 8;
constexpr int kLetterPitch = 16 + 5;

constexpr uint8_t Bevel(int r, int c) {
  const int right = kWidth - 1 - c;
  const int bottom = kHeight - 1 - r;
  int ring = r;
  if (c < ring) ring = c;
  if (right < ring) ring = right;
  if (bottom < ring) ring = bottom;
  if (ring == 0) return kOutline;
  if (ring > 2) return kFace;
  // The shaded edges own the top-right and bottom-left corners.
  const bool shaded =
      (r == ring && right > ring) || (c == ring && bottom > ring);
  if (ring == 1) return shaded ? kOuterShade : kOuterLight;
  return shaded ? kInnerShade : kInnerLight;
}

constexpr Pixels<kWidth, kHeight> PaintQuitButton() {
  Pixels<kWidth, kHeight> button;
  for (int r = 0; r < kHeight; ++r) {
    for (int c = 0; c < kWidth; ++c) button.at(r, c) = Bevel(r, c);
  }
  // Shadows first, one pixel down and right, then the letters over them.
  for (int pass = 0; pass < 2; ++pass) {
    const int shift = pass == 0 ? 1 : 0;
    for (int k = 0; k < 4; ++k) {
      const int top = kWordTop + k * kLetterPitch;
      for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 17; ++c) {
          const char mark = kWord[k]->rows[r][c];
          tile_art::Require(mark == '#' || mark == '.', "letters are # and .");
          if (mark != '#') continue;
          button.at(top + r + shift, kLetterLeft + c + shift) =
              pass == 0 ? kShadow : kInk;
        }
      }
    }
  }
  return button;
}

constexpr auto kQuitButton = PaintQuitButton();

}  // namespace

const ImageData QuitButton = tile_art::View(tile_art::kPairsOf<kQuitButton>);
