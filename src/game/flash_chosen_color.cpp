#include "game/color_pads.h"
#include "game/flashes.h"
#include "game/sound_mode.h"
#include "platform/platform.h"
#include "sound/opl_voice.h"
#include "sound/tones.h"

// The echo of a correct key. There is no dark pause after it. With the FM
// voice there is no tick wait either: the pad is lit only while SBOne
// strikes the note (about 50 ms), a brief flicker, so quick typing works.
void FlashChosenColor(int Color, int Sound, int SBAddress, int Speed) {
  (void)SBAddress;
  if (!FindColorPad(Color)) return;
  const int mode = FlashSoundMode(Sound);
  DisplayPadLit(Color);
  if (mode == kSoundSpeaker) {
    ToneOn(ColorSpeakerHz(Color));
    Delay(Speed);
    ToneOff();
  } else if (mode == kSoundFm) {
    SBOne(ColorFmNote(Color));
  } else {
    Delay(Speed);
  }
  DisplayPadDark(Color);
}
