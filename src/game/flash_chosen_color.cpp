#include "game/color_pads.h"
#include "game/color_sound.h"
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
  FlashPadWithSound(Color, FlashSoundMode(Sound), Speed, FmHold::kNoteOnly);
}
