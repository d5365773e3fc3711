// One tone per colour: the speaker falls from blue to green while the FM
// notes (F-number low byte, block 4) rise.
#include "sound/color_codes.h"
#include "sound/tones.h"

namespace {

struct ColorTone {
  int speaker_hz;
  int fm_note;
};

// Indexed by colour code - kBlue: blue, red, yellow, green.
constexpr ColorTone kColorTones[] = {
    {500, 1},    // F-number 257
    {400, 76},   // 332
    {300, 151},  // 407
    {200, 226},  // 482
};

const ColorTone* Find(int color_code) {
  if (color_code < kBlue || color_code > kGreen) return nullptr;
  return &kColorTones[color_code - kBlue];
}

}  // namespace

int ColorSpeakerHz(int color_code) {
  const ColorTone* tone = Find(color_code);
  return tone ? tone->speaker_hz : 0;
}

int ColorFmNote(int color_code) {
  const ColorTone* tone = Find(color_code);
  return tone ? tone->fm_note : 0;
}
