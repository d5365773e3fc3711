#include "game/color_pads.h"
#include "game/color_sound.h"
#include "game/flashes.h"
#include "game/sound_mode.h"
#include "platform/platform.h"
#include "sound/opl_voice.h"
#include "sound/tones.h"

// Each colour is lit for Speed ticks and then dark for Speed ticks. The
// speaker tone sounds only while the pad is lit; the FM note's own set-up
// time (about 50 ms inside SBOne) comes on top of the lit time. SBAddress
// does not matter here: SBOne writes to the chip's fixed ports.
void FlashColor(int Speed, const uint8_t* Sequence, int Run, int Sound,
                int SBAddress) {
  (void)SBAddress;
  const int mode = FlashSoundMode(Sound);
  for (int loop = 1; loop <= Run; ++loop) {
    const int Color = Sequence[loop];
    if (!FindColorPad(Color)) continue;  // not a colour: nothing to play
    FlashPadWithSound(Color, mode, Speed, FmHold::kSpeedTicks);
    Delay(Speed);
  }
}
