// The game palette (Palette1), its copy for the splash fade (Palette2) and
// the all-black table (PaletteOff). The table is computed at compile time:
// the pad rings and the entries the tiles rely on are set exactly, the
// rest are ramps for the pictures (names and places in palette_ramps.h).
#include <array>
#include <cstddef>
#include <cstdint>

#include "gfx/tiles.h"
#include "gfx/tiles/palette_ramps.h"

namespace {

struct Rgb {
  int r, g, b;
};

using Table = std::array<uint8_t, 768>;

constexpr void Set(Table& t, int index, Rgb c) {
  const auto at = static_cast<std::size_t>(3 * index);  // index is 0..255
  t[at] = static_cast<uint8_t>(c.r);
  t[at + 1] = static_cast<uint8_t>(c.g);
  t[at + 2] = static_cast<uint8_t>(c.b);
}

// Fills a ramp through colour stops spread evenly over its entries.
template <std::size_t N>
constexpr void FillRamp(Table& t, pal::Ramp ramp, const Rgb (&stops)[N]) {
  const int unit = ramp.count > 1 ? ramp.count - 1 : 1;
  const int last_seg = static_cast<int>(N) - 2;
  for (int k = 0; k < ramp.count; ++k) {
    // k sits at k * (N - 1) / unit segments along the stops.
    const int pos = k * (static_cast<int>(N) - 1);
    int seg = pos / unit;
    int frac = pos % unit;
    if (seg > last_seg) {
      seg = last_seg;
      frac = unit;
    }
    const Rgb a = stops[seg];
    const Rgb b = stops[seg + 1];
    auto mix = [&](int x, int y) {
      return (x * (unit - frac) + y * frac + unit / 2) / unit;
    };
    Set(t, ramp.first + k, {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)});
  }
}

// The pad rings: index and intensity, hue applied per pad.
struct RingShade {
  int index;
  int level;
};

constexpr RingShade kYellowRings[] = {
    {96, 18}, {108, 23}, {120, 28}, {91, 33}, {103, 38}, {115, 43}, {86, 48},
    {98, 53}, {110, 58}, {122, 63}, {92, 51}, {104, 56}, {116, 61}};
constexpr RingShade kRedRings[] = {
    {99, 18},  {111, 23}, {123, 28}, {94, 33}, {106, 38}, {118, 43}, {89, 48},
    {101, 53}, {113, 58}, {125, 63}, {95, 51}, {107, 56}, {119, 61}};
constexpr RingShade kBlueRings[] = {
    {183, 18}, {195, 23}, {207, 28}, {178, 33}, {190, 38}, {202, 43}, {173, 48},
    {185, 53}, {197, 58}, {209, 63}, {179, 50}, {191, 56}, {203, 61}};
constexpr RingShade kGreenRings[] = {
    {180, 18}, {192, 23}, {204, 28}, {175, 33}, {187, 38}, {199, 43}, {170, 48},
    {182, 53}, {194, 58}, {206, 63}, {176, 51}, {188, 56}, {200, 61}};

// Levels of the dark pad shades of palette_ramps.h.
constexpr int kDarkLevels[6] = {5, 8, 11, 14, 18, 23};

constexpr Table BuildGamePalette() {
  Table t{};

  // Ramps for the pictures.
  FillRamp(t, pal::kGold,
           {{14, 7, 0}, {42, 26, 4}, {63, 52, 20}, {63, 62, 46}});
  FillRamp(t, pal::kIce, {{0, 6, 14}, {8, 30, 44}, {36, 58, 63}, {58, 63, 63}});
  FillRamp(t, pal::kNight,
           {{0, 0, 3}, {2, 3, 12}, {5, 8, 22}, {10, 15, 34}, {18, 25, 46}});
  FillRamp(t, pal::kDusk, {{5, 2, 12}, {16, 8, 28}, {30, 16, 40}});
  FillRamp(t, pal::kShade, {{1, 1, 4}, {4, 5, 10}});
  FillRamp(t, pal::kSteel,
           {{3, 4, 7}, {14, 16, 22}, {30, 33, 40}, {46, 49, 55}, {62, 63, 63}});
  FillRamp(t, pal::kSlate, {{7, 10, 20}, {20, 27, 42}});
  FillRamp(t, pal::kTeal, {{0, 6, 8}, {4, 30, 34}, {30, 60, 56}});
  FillRamp(t, pal::kAzure,
           {{2, 8, 26}, {8, 26, 52}, {32, 50, 63}, {54, 60, 63}});

  Set(t, pal::kButtonRim, {2, 3, 8});
  Set(t, pal::kStarBright, {52, 56, 63});
  Set(t, pal::kStarDim, {28, 32, 46});
  Set(t, pal::kStarWarm, {63, 56, 38});
  Set(t, pal::kStarFaint, {16, 18, 30});
  Set(t, pal::kStarGlow, {40, 48, 63});

  Set(t, pal::kTextWhite, {62, 63, 63});
  Set(t, pal::kTextSoft, {50, 54, 60});
  Set(t, pal::kTextDim, {32, 36, 46});
  Set(t, pal::kTextGold, {63, 54, 22});
  Set(t, pal::kTextIce, {36, 58, 63});

  for (int k = 0; k < 6; ++k) {
    const int v = kDarkLevels[k];
    Set(t, pal::kDarkRed[k], {v, 0, 0});
    Set(t, pal::kDarkYellow[k], {v, v, 0});
    Set(t, pal::kDarkBlue[k], {0, 0, v});
    Set(t, pal::kDarkGreen[k], {0, v, 0});
  }

  Set(t, pal::kOrange, {63, 40, 0});
  Set(t, pal::kAmber, {50, 30, 4});
  Set(t, pal::kRose, {56, 20, 34});
  Set(t, pal::kMint, {30, 63, 44});
  Set(t, pal::kDeepViolet, {10, 4, 20});
  Set(t, pal::kDeepTeal, {0, 14, 16});
  Set(t, pal::kSpare208, {20, 24, 34});

  // The pad rings: unlit dark at the rim and full at the centre, lit
  // bright throughout.
  for (const auto& s : kYellowRings) Set(t, s.index, {s.level, s.level, 0});
  for (const auto& s : kRedRings) Set(t, s.index, {s.level, 0, 0});
  for (const auto& s : kBlueRings) Set(t, s.index, {0, 0, s.level});
  for (const auto& s : kGreenRings) Set(t, s.index, {0, s.level, 0});

  // Entries the tiles rely on.
  Set(t, pal::kBlack, {0, 0, 0});
  Set(t, pal::kWhite, {63, 63, 63});
  Set(t, pal::kPlayerLit, {63, 10, 0});
  Set(t, pal::kRoundUnlit, {0, 35, 0});
  Set(t, pal::kRoundLit, {0, 63, 0});
  Set(t, pal::kGlyphInk, {63, 63, 63});
  Set(t, pal::kRunPlate, {63, 63, 0});
  Set(t, pal::kPlayerUnlit, {31, 0, 0});
  Set(t, pal::kFmFrame, {46, 46, 0});
  Set(t, pal::kWaitPlate, {63, 63, 0});
  Set(t, pal::kPausePlate, {63, 0, 0});
  Set(t, pal::kBarMiddle, {43, 43, 43});
  Set(t, pal::kBarDark, {25, 25, 25});
  Set(t, pal::kScorePlate, {0, 0, 31});
  Set(t, pal::kReadyPlate, {0, 63, 0});
  Set(t, pal::kOptionUnlit, {0, 32, 63});
  Set(t, pal::kOptionLit, {0, 63, 63});
  Set(t, pal::kGrey15, {15, 15, 15});
  Set(t, pal::kGrey26, {26, 26, 26});
  Set(t, pal::kGrey37, {37, 37, 37});
  Set(t, pal::kGrey48, {48, 48, 48});
  Set(t, pal::kSparkle, {63, 63, 63});
  return t;
}

constexpr Table kGame = BuildGamePalette();

static_assert(kGame[3 * 179 + 2] == 50, "blue ring 1 of the lit pad is 50");
static_assert(kGame[3 * 88] == 31 && kGame[3 * 172 + 2] == 31);

}  // namespace

// The tables are plain arrays, as the game hands them to the DAC; these
// spell out kGame byte by byte.
#define P4(i) kGame[i], kGame[i + 1], kGame[i + 2], kGame[i + 3]
#define P16(i) P4(i), P4(i + 4), P4(i + 8), P4(i + 12)
#define P64(i) P16(i), P16(i + 16), P16(i + 32), P16(i + 48)
#define P256(i) P64(i), P64(i + 64), P64(i + 128), P64(i + 192)

const uint8_t Palette1[768] = {P256(0), P256(256), P256(512)};
uint8_t Palette2[768] = {P256(0), P256(256), P256(512)};
const uint8_t PaletteOff[768] = {};

#undef P256
#undef P64
#undef P16
#undef P4
