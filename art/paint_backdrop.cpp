// BackGround: the full-screen night around the title's centre panel. A
// starry sky over a glowing horizon and a floor of perspective lines, the
// four pad colours as lights at the panel's corners, and the panel's
// shadow so the title seems to float over the scene.
#include "machine/core/machine_facts.h"
#include "pictures.h"

namespace art {

namespace {

constexpr int kHorizon = 168;

void Floor(Canvas& c) {
  Gradient(c, {0, kHorizon, 319, 199}, pal::kNight, 9, 2);
  // Lines running away to a vanishing point over the middle.
  const double vx = 160, vy = kHorizon - 40;
  for (int k = -12; k <= 12; ++k) {
    const double bx = 160 + k * 34;
    for (int y = kHorizon + 1; y <= 199; ++y) {
      const double t = (y - vy) / (199 - vy);
      const int x = static_cast<int>(vx + (bx - vx) * t + 0.5);
      c.Set(x, y, pal::kNight[14]);
    }
  }
  // Cross lines, closer together towards the horizon.
  for (int k = 1; k < 9; ++k) {
    const int y = kHorizon + (k * k * 31) / 64;
    if (y <= 199) HLine(c, 0, 319, y, pal::kNight[13]);
  }
  HLine(c, 0, 319, kHorizon, pal::kDusk[9]);
  HLine(c, 0, 319, kHorizon - 1, pal::kDusk[6]);
}

}  // namespace

Canvas PaintBackGround() {
  Canvas c(pc::kScreenWidth, pc::kScreenHeight, 0, 0, pal::kBlack);
  NightBackdrop(c, {0, 0, 319, kHorizon - 1}, 0, 10, 260, 7);
  // Violet haze low on the sky.
  for (int y = kHorizon - 26; y < kHorizon - 1; ++y) {
    const int strength = (y - (kHorizon - 26)) * 16 / 25;
    for (int x = 0; x < 320; ++x) {
      if (((x * 7 + y * 13) & 15) < strength)
        c.Set(x, y, pal::kDusk[2 + strength / 4]);
    }
  }
  Floor(c);

  // The panel's shadow, down and right of where the title sits.
  Fill(c, {44, 160, 283, 163}, pal::kShade[0]);
  Fill(c, {280, 44, 283, 163}, pal::kShade[0]);
  // A thin ice rim around the panel's place.
  Frame(c, kScreenRect.Grow(1), pal::kIce[5]);

  // Pad lights at the four corners of the panel.
  PadGem(c, 30, 30, 8, 0, true);
  PadGem(c, 282, 30, 8, 1, true);
  PadGem(c, 30, 162, 8, 2, true);
  PadGem(c, 282, 162, 8, 3, true);

  TextCentred(c, 0, 319, 182, "a VELMORA game", Font::kSmall, pal::kIce[7],
              pal::kShade[0]);
  return c;
}

}  // namespace art
