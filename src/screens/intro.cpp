// The intro: the company splash with its shining logo, the title screen
// with its tune, then the author screen. Runs once, in mode 13h, with the
// mouse cursor hidden throughout.
#include "screens/intro.h"

#include <cstdint>

#include "game/color_pads.h"
#include "gfx/palette.h"
#include "gfx/pcx.h"
#include "gfx/screen_layout.h"
#include "gfx/screen_pictures.h"
#include "gfx/shine.h"
#include "gfx/tiles.h"
#include "machine/core/clock.h"
#include "machine/core/machine_facts.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "sound/opl_voice.h"
#include "sound/tones.h"

namespace {

// The tune, by pad number 1..4 left to right: blue, red, yellow, green.
constexpr int Music[7] = {1, 2, 3, 4, 3, 2, 1};

// Each step: lit for 2 ticks, dark for 2.
constexpr int kLitTicks = 2;
constexpr int kStepTicks = 4;

// The pad's colour code (kBlue .. kGreen) for the colour tone table.
constexpr int ColorCodeOfPad(int pad) { return kBlue + pad - 1; }

// Ticks from `first` to `now`. The BIOS count returns to 0 at midnight;
// counting modulo the BIOS day keeps a step that spans midnight to its
// ticks, as Delay does.
int32_t TicksSince(int32_t first, int32_t now) {
  return (now - first + pc::kTicksPerDay) % pc::kTicksPerDay;
}

void WaitUntilTicksSince(int32_t FirstTime, int ticks) {
  int32_t SecondTime;
  do {
    SecondTime = ReadTickCount();
  } while (TicksSince(FirstTime, SecondTime) < ticks);
}

// Waits until the time of day has moved on to its next second.
void WaitOneSecond() {
  const int start = pc::TimeOfDaySeconds();
  while (pc::TimeOfDaySeconds() == start) {
  }
}

// The pad of pad number 1..4 on the title screen, lit or dark.
void DrawTitlePad(int pad_number, bool lit) {
  const ColorPad& pad = *FindColorPad(ColorCodeOfPad(pad_number));
  DisplayPCX(lit ? *pad.lit : *pad.dark, pad.column, layout::kTitlePadTop);
}

}  // namespace

void Introduction(int SBAddress) {
  setvgapalette(PaletteOff);
  DisplayPictureIn(VelScreen, layout::kSplashBand);
  FreeImage(VelScreen);
  setvgapalette(Palette2);
  VelmoraShine();
  FadePalette(Palette2);

  // The title is built under the black palette left by the fade and
  // appears at once.
  DisplayBackGround(BackGround);
  FreeImage(BackGround);
  DisplayPanel(Title);
  for (int pad_number = 1; pad_number <= 4; ++pad_number) {
    DrawTitlePad(pad_number, false);
  }
  setvgapalette(Palette1);

  WaitOneSecond();
  IntroMusic(SBAddress);
  WaitClickCredit();

  FreeImage(Title);
  DisplayPanel(Author);
  Delay(3);
  WaitClickCredit();
  FreeImage(Author);
}

// The tune follows SBAddress alone: the FM voice whenever the chip answered
// at start-up, the speaker otherwise, whatever the Sound setting.
void IntroMusic(int SBAddress) {
  for (const int step : Music) {
    const int32_t FirstTime = ReadTickCount();
    DrawTitlePad(step, true);
    if (SBAddress > 1) {  // > 1, not > 0 as elsewhere: the game's own test
      // The note is struck here and rings on by itself.
      SBOne(ColorFmNote(ColorCodeOfPad(step)));
      WaitUntilTicksSince(FirstTime, kLitTicks);
    } else {
      ToneOn(ColorSpeakerHz(ColorCodeOfPad(step)));
      WaitUntilTicksSince(FirstTime, kLitTicks);
      ToneOff();
    }
    DrawTitlePad(step, false);
    WaitUntilTicksSince(FirstTime, kStepTicks);
  }
}
