// The intro: the company splash with its shining logo, the title screen
// with its tune, then the author screen. Runs once, in mode 13h, with the
// mouse cursor hidden throughout.
#include "screens/intro.h"

#include <cstdint>

#include "gfx/palette.h"
#include "gfx/pcx.h"
#include "gfx/shine.h"
#include "gfx/tiles.h"
#include "machine/clock.h"
#include "machine/machine_facts.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "sound/opl_voice.h"
#include "sound/tones.h"

namespace {

constexpr int kPadRow = 90;

struct IntroPad {
  const ImageData* off;
  const ImageData* on;
  int column;
};

// Pad numbers 1..4 of the tune, left to right: blue, red, yellow, green.
constexpr IntroPad kPads[4] = {
    {&BlueOff, &BlueOn, 49},
    {&RedOff, &RedOn, 108},
    {&YellowOff, &YellowOn, 168},
    {&GreenOff, &GreenOn, 229},
};

constexpr int Music[7] = {1, 2, 3, 4, 3, 2, 1};

// Each step: lit for 2 ticks, dark for 2.
constexpr int kLitTicks = 2;
constexpr int kStepTicks = 4;

// The pad's colour code (2 blue .. 5 green) for the colour tone table.
constexpr int ColorCodeOfPad(int pad) { return pad + 1; }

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

void DrawTitlePad(const IntroPad& pad, bool lit) {
  DisplayPCX(lit ? *pad.on : *pad.off, pad.column, kPadRow);
}

}  // namespace

void Introduction(int SBAddress) {
  setvgapalette(PaletteOff);
  DisplayPCX2(VelScreen, 65, 135, 0, 320);
  FreeImage(VelScreen);
  setvgapalette(Palette2);
  VelmoraShine();
  FadePalette(Palette2);

  // The title is built under the black palette left by the fade and
  // appears at once.
  DisplayBackGround(BackGround);
  FreeImage(BackGround);
  DisplayPCX2(Title, 40, 160, 40, 240);
  for (const IntroPad& pad : kPads) DrawTitlePad(pad, false);
  setvgapalette(Palette1);

  WaitOneSecond();
  IntroMusic(SBAddress);
  WaitClickCredit();

  FreeImage(Title);
  DisplayPCX2(Author, 40, 160, 40, 240);
  Delay(3);
  WaitClickCredit();
  FreeImage(Author);
}

// The tune follows SBAddress alone: the FM voice whenever the chip answered
// at start-up, the speaker otherwise, whatever the Sound setting.
void IntroMusic(int SBAddress) {
  for (const int step : Music) {
    const IntroPad& pad = kPads[step - 1];
    const int32_t FirstTime = ReadTickCount();
    DrawTitlePad(pad, true);
    if (SBAddress > 1) {
      // The note is struck here and rings on by itself.
      SBOne(ColorFmNote(ColorCodeOfPad(step)));
      WaitUntilTicksSince(FirstTime, kLitTicks);
    } else {
      ToneOn(ColorSpeakerHz(ColorCodeOfPad(step)));
      WaitUntilTicksSince(FirstTime, kLitTicks);
      ToneOff();
    }
    DrawTitlePad(pad, false);
    WaitUntilTicksSince(FirstTime, kStepTicks);
  }
}
