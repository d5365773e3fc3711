// VelScreen: the maker's splash. VELMORA in large geometric letters on
// black, lit from above like polished ice, a small line under it and the
// four pad colours as the maker's mark. The letters are laid out so that
// the twinkles fall on their strokes: C on the V, E on the top of the L's
// stem, L on the L's stem, O on the M, the second E on the bottom of the
// M's middle, N and I on the O, A on the R, S on the A's crossbar.
#include <algorithm>
#include <vector>

#include "pictures.h"

namespace art {

namespace {

constexpr layout::PixelBox kBand = layout::kSplashBand;
constexpr int kTop = kBand.top;  // screen row of the splash's first row
constexpr int kCap = 45;         // letter height in rows

using Poly = std::vector<Point>;

// Letter shapes in splash coordinates (row 0 = the splash's top row).
struct Shape {
  std::vector<Poly> ink;
  std::vector<Poly> holes;
};

Poly Box(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
}

// A box with its corners cut by `c`.
Poly Chamfered(double x1, double y1, double x2, double y2, double c) {
  return {{x1 + c, y1}, {x2 - c, y1}, {x2, y1 + c}, {x2, y2 - c},
          {x2 - c, y2}, {x1 + c, y2}, {x1, y2 - c}, {x1, y1 + c}};
}

std::vector<Shape> Letters() {
  const double b = kCap;  // baseline (exclusive)
  std::vector<Shape> s;
  // V: its outer edge starts two columns in, clear of the screen's edge.
  s.push_back(
      {{{{2, 0}, {11, 0}, {16, 28}, {21, 0}, {32, 0}, {21, b}, {11, b}}}, {}});
  // E
  s.push_back({{Box(37, 0, 48, b), Box(37, 0, 67, 10), Box(37, 18, 63, 27),
                Box(37, 35, 67, b)},
               {}});
  // L: a broad stem.
  s.push_back({{Box(71, 0, 84, b), Box(71, 35, 99, b)}, {}});
  // M: the middle's notch ends in a flat floor.
  s.push_back({{Box(104, 0, 149, b)},
               {{{116, 0}, {137, 0}, {130.5, 26}, {122, 26}},
                {{116, b + 1},
                 {116, 14},
                 {121.5, 37},
                 {131.5, 37},
                 {137, 14},
                 {137, b + 1}}}});
  // O
  s.push_back(
      {{Chamfered(152, 0, 187, b, 4)}, {Chamfered(163, 10, 176, 35, 2)}});
  // R
  s.push_back({{Box(192, 0, 204, b),
                Chamfered(192, 0, 227, 28, 4),
                {{205, 27}, {217, 27}, {228, b}, {216, b}}},
               {Chamfered(204, 10, 216, 19, 1)}});
  // A: a flat apex, a crossbar through the middle.
  s.push_back(
      {{{{230, b}, {246, 0}, {258, 0}, {274, b}}},
       {{{252, 11}, {242.8, 24}, {261.2, 24}},
        {{239.6, 32.5}, {264.4, 32.5}, {270.4, b + 1}, {233.6, b + 1}}}});
  return s;
}

}  // namespace

Canvas PaintVelScreen() {
  Canvas c(kBand, pal::kBlack);

  // The letter mask, in splash coordinates.
  Canvas mask(kBand.width, kBand.height, 0, 0, 0);
  for (const Shape& letter : Letters()) {
    for (const Poly& p : letter.ink) FillPolygon(mask, p, 1);
    for (const Poly& p : letter.holes) FillPolygon(mask, p, 0);
  }

  // Ice lit from above: each stroke is brightest at its top edge and
  // darkens further down; left edges catch the light, right and bottom
  // edges fall into shadow. Every pixel's colour depends only on the
  // strokes around it, so equal strokes look equal wherever they stand.
  for (int x = 0; x < kBand.width; ++x) {
    int depth = 0;
    for (int y = 0; y < kBand.height; ++y) {
      if (!mask.At(x, y)) {
        depth = 0;
        continue;
      }
      int k = depth == 0   ? 13
              : depth == 1 ? 12
              : depth == 2 ? 11
                           : 10 - (depth - 3) / 5;
      if (k < 4) k = 4;
      if (!mask.At(x - 1, y) && depth > 0) k = std::min(13, k + 2);
      if (!mask.At(x + 1, y) || !mask.At(x, y + 1)) k = std::max(2, k - 4);
      c.Set(x, kTop + y, pal::kIce[k]);
      ++depth;
    }
  }

  // The maker's mark: the four pads, two by two.
  PadGem(c, 283, kTop + 5, 16, 0);
  PadGem(c, 301, kTop + 5, 16, 1);
  PadGem(c, 283, kTop + 23, 16, 2);
  PadGem(c, 301, kTop + 23, 16, 3);

  // The small line under the name, and the word under the line.
  HLine(c, 2, 316, kTop + 51, pal::kIce[9]);
  HLine(c, 2, 316, kTop + 52, pal::kIce[3]);
  TextCentred(c, 0, 319, kTop + 57, "S  O  F  T  W  A  R  E", Font::kSmall,
              pal::kIce[8], kNoShadow);
  return c;
}

}  // namespace art
