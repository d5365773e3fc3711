// One lit pad with its colour's sound, shared by the playback (FlashColor)
// and the echo of a correct key (FlashChosenColor).
#pragma once

#include "game/color_pads.h"
#include "game/sound_mode.h"
#include "platform/platform.h"
#include "sound/opl_voice.h"
#include "sound/tones.h"

// How long a pad stays lit with the FM voice.
enum class FmHold {
  kSpeedTicks,  // the playback: Speed ticks after the note is struck
  kNoteOnly,    // the echo: only while SBOne strikes the note (about 50 ms)
};

// Lights the pad of Color (a colour code 2..5), sounds it in `mode` (as
// FlashSoundMode gives it) and darkens it again: with the speaker the tone
// sounds for the Speed ticks the pad is lit and is off on return; with the
// FM voice SBOne strikes the note, which rings out on its own; quiet lights
// the pad for Speed ticks in silence. Busy-waits on the tick count.
inline void FlashPadWithSound(int Color, int mode, int Speed, FmHold fm_hold) {
  DisplayPadLit(Color);
  if (mode == kSoundSpeaker) {
    ToneOn(ColorSpeakerHz(Color));
    Delay(Speed);
    ToneOff();
  } else if (mode == kSoundFm) {
    SBOne(ColorFmNote(Color));
    if (fm_hold == FmHold::kSpeedTicks) Delay(Speed);
  } else {
    Delay(Speed);
  }
  DisplayPadDark(Color);
}
