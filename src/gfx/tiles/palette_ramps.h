// Where the colours of the game palette live. A handful of entries are
// fixed by the tiles that use them (the pads, plates, the grey bar, the
// glyph ink, the sparkle); the rest are ramps chosen for the pictures.
// The art builder paints with these names, so a picture and its palette
// cannot disagree about what an index shows.
#pragma once

#include <cstdint>

namespace pal {

// A run of `count` entries from `first`, darkest first.
struct Ramp {
  int first;
  int count;
  // Entry k of the ramp (0 = darkest), clamped to the ramp.
  constexpr uint8_t operator[](int k) const {
    if (k < 0) k = 0;
    if (k >= count) k = count - 1;
    return static_cast<uint8_t>(first + k);
  }
  constexpr uint8_t last() const {
    return static_cast<uint8_t>(first + count - 1);
  }
};

// Entries fixed by the tiles.
constexpr uint8_t kBlack = 0;
constexpr uint8_t kWhite = 1;          // light edge of the grey bar
constexpr uint8_t kPlayerLit = 7;      // 63, 10, 0
constexpr uint8_t kRoundUnlit = 8;     // 0, 35, 0
constexpr uint8_t kRoundLit = 20;      // 0, 63, 0
constexpr uint8_t kGlyphInk = 35;      // ink of the 5x5 name glyphs
constexpr uint8_t kRunPlate = 41;      // 63, 63, 0
constexpr uint8_t kPlayerUnlit = 88;   // 31, 0, 0
constexpr uint8_t kFmFrame = 121;      // 46, 46, 0
constexpr uint8_t kWaitPlate = 122;    // 63, 63, 0
constexpr uint8_t kPausePlate = 125;   // 63, 0, 0
constexpr uint8_t kBarMiddle = 159;    // 43, 43, 43
constexpr uint8_t kBarDark = 167;      // 25, 25, 25
constexpr uint8_t kScorePlate = 172;   // 0, 0, 31
constexpr uint8_t kReadyPlate = 206;   // 0, 63, 0
constexpr uint8_t kOptionUnlit = 228;  // 0, 32, 63: also the glyph paper
constexpr uint8_t kOptionLit = 246;    // 0, 63, 63
constexpr uint8_t kGrey15 = 251, kGrey26 = 252, kGrey37 = 253, kGrey48 = 254;
constexpr uint8_t kSparkle = 255;  // 63, 63, 63

// The pads' rings from the rim inwards, blue, red, yellow and green. An
// unlit pad has ten, dark at the rim and full at the centre; a lit pad has
// seven, the last filling the centre. The pad tiles are painted from them,
// and so are the art's small pad gems.
constexpr uint8_t kPadUnlitRings[4][10] = {
    {183, 195, 207, 178, 190, 202, 173, 185, 197, 209},
    {99, 111, 123, 94, 106, 118, 89, 101, 113, 125},
    {96, 108, 120, 91, 103, 115, 86, 98, 110, 122},
    {180, 192, 204, 175, 187, 199, 170, 182, 194, 206}};
constexpr uint8_t kPadLitRings[4][7] = {{173, 179, 185, 191, 197, 203, 209},
                                        {89, 95, 101, 107, 113, 119, 125},
                                        {86, 92, 98, 104, 110, 116, 122},
                                        {170, 176, 182, 188, 194, 200, 206}};

// The pads' own colours at full strength (the centre of a lit pad).
constexpr uint8_t kPadBlue = 209, kPadRed = 125, kPadYellow = 122,
                  kPadGreen = 206;

// The outer rim of every painted button, and nothing else: the tests find
// the buttons by it.
constexpr uint8_t kButtonRim = 126;

// Stars and small lights on the night backdrops.
constexpr uint8_t kStarBright = 2, kStarDim = 3, kStarWarm = 4, kStarFaint = 5,
                  kStarGlow = 6;

// Lettering.
constexpr uint8_t kTextWhite = 36;  // bright lettering
constexpr uint8_t kTextSoft = 37;   // body text
constexpr uint8_t kTextDim = 38;    // small print
constexpr uint8_t kTextGold = 39;   // headings that stand out
constexpr uint8_t kTextIce = 40;    // highlighted words

// Ramps for the pictures, darkest first.
constexpr Ramp kGold{9, 11};     // warm gold, for the maker's mark
constexpr Ramp kIce{21, 14};     // cold cyan light, for glints and edges
constexpr Ramp kNight{42, 32};   // the deep night blue of every backdrop
constexpr Ramp kDusk{74, 12};    // violet haze low on the sky
constexpr Ramp kShade{127, 3};   // blue-black shadows
constexpr Ramp kSteel{130, 29};  // cool greys: panels, frames, bevels
constexpr Ramp kSlate{160, 7};   // blue-grey panel faces
constexpr Ramp kTeal{210, 18};   // sea green glow
constexpr Ramp kAzure{229, 17};  // bright blues: buttons and title bars

// Dark shades of the four pad colours (sockets, unlit accents), 6 each,
// darkest first, in the entries the pad rings leave free.
constexpr uint8_t kDarkRed[6] = {87, 90, 93, 97, 100, 102};
constexpr uint8_t kDarkYellow[6] = {105, 109, 112, 114, 117, 124};
constexpr uint8_t kDarkBlue[6] = {171, 174, 177, 181, 184, 186};
constexpr uint8_t kDarkGreen[6] = {189, 193, 196, 198, 201, 205};

// Spare warm accents.
constexpr uint8_t kOrange = 247, kAmber = 248, kRose = 249, kMint = 250;
constexpr uint8_t kDeepViolet = 168, kDeepTeal = 169, kSpare208 = 208;

}  // namespace pal
