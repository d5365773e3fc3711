// Building the compiled-in tiles at compile time: pixel art written as text
// (one string per row, one mark per pixel), painted with a legend of marks
// and colours, and encoded as raw rows or as (count, value) pairs. A row of
// the wrong width, an unknown mark or a pair that would break a row is a
// compile error, so no tile can be built that the decoders would misread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "gfx/tiles/palette_ramps.h"
#include "platform/image.h"

namespace tile_art {

// Text art of W x H pixels: H strings of exactly W marks each.
template <int W, int H>
struct TextArt {
  char rows[static_cast<std::size_t>(H)][static_cast<std::size_t>(W + 1)];
};

// One mark of a legend and the palette index it paints.
struct Ink {
  char mark;
  uint8_t colour;
};

// A raw picture, row by row.
template <int W, int H>
struct Pixels {
  static constexpr int kWidth = W;
  static constexpr int kHeight = H;
  std::array<uint8_t, static_cast<std::size_t>(W* H)> px{};

  // Rows and columns are inside the picture (every caller loops over them),
  // so the index is never negative.
  constexpr uint8_t& at(int row, int column) {
    return px[static_cast<std::size_t>(row * W + column)];
  }
  constexpr uint8_t at(int row, int column) const {
    return px[static_cast<std::size_t>(row * W + column)];
  }
};

// Throwing in a constant expression stops the compilation there.
constexpr void Require(bool condition, const char* /*what*/) {
  if (!condition) throw "tile art error";
}

template <int W, int H>
constexpr Pixels<W, H> Paint(const TextArt<W, H>& art,
                             std::initializer_list<Ink> legend) {
  Pixels<W, H> out;
  for (int r = 0; r < H; ++r) {
    Require(art.rows[r][W] == '\0', "row longer than the art");
    for (int c = 0; c < W; ++c) {
      const char mark = art.rows[r][c];
      Require(mark != '\0', "row shorter than the art");
      bool found = false;
      for (const Ink& ink : legend) {
        if (ink.mark == mark) {
          out.at(r, c) = ink.colour;
          found = true;
          break;
        }
      }
      Require(found, "mark not in the legend");
    }
  }
  return out;
}

// The usual widget tile: a plate of one colour ('.') with the shape ('#')
// cut out in black.
template <int W, int H>
constexpr Pixels<W, H> CutOut(const TextArt<W, H>& art, uint8_t plate) {
  return Paint(art, {{'.', plate}, {'#', pal::kBlack}});
}

// Replaces every pixel of colour `from` by `to` (the On and Off plates of a
// shape).
template <int W, int H>
constexpr Pixels<W, H> Recolour(Pixels<W, H> pixels, uint8_t from, uint8_t to) {
  for (auto& v : pixels.px) {
    if (v == from) v = to;
  }
  return pixels;
}

// Bytes of the pair encoding: one pair per run; runs end at each row's end
// and are at most 255 long.
template <int W, int H>
constexpr int PairBytes(const Pixels<W, H>& pixels) {
  int pairs = 0;
  for (int r = 0; r < H; ++r) {
    int c = 0;
    while (c < W) {
      int n = 1;
      while (c + n < W && n < 255 && pixels.at(r, c + n) == pixels.at(r, c)) {
        ++n;
      }
      ++pairs;
      c += n;
    }
  }
  return 2 * pairs;
}

template <int N, int W, int H>
constexpr std::array<uint8_t, static_cast<std::size_t>(N)> EncodePairs(
    const Pixels<W, H>& pixels) {
  std::array<uint8_t, static_cast<std::size_t>(N)> out{};
  std::size_t pos = 0;
  for (int r = 0; r < H; ++r) {
    int c = 0;
    while (c < W) {
      int n = 1;
      while (c + n < W && n < 255 && pixels.at(r, c + n) == pixels.at(r, c)) {
        ++n;
      }
      Require(pos + 2 <= static_cast<std::size_t>(N), "pair buffer too small");
      out[pos++] = static_cast<uint8_t>(n);
      out[pos++] = pixels.at(r, c);
      c += n;
    }
  }
  Require(pos == static_cast<std::size_t>(N), "pair buffer too large");
  return out;
}

// The pair encoding of a picture held in a constexpr variable.
template <const auto& kPixels>
inline constexpr auto kPairsOf = EncodePairs<PairBytes(kPixels)>(kPixels);

template <std::size_t N>
constexpr ImageData View(const std::array<uint8_t, N>& bytes) {
  return ImageData{bytes.data(), static_cast<int>(N)};
}

}  // namespace tile_art
