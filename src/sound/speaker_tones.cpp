// Tone on / tone off: every sound of the PC speaker goes through these.
#include "machine/core/speaker.h"
#include "sound/tones.h"

void ToneOn(int hz) { pc::SpeakerToneOn(hz); }

void ToneOff() { pc::SpeakerToneOff(); }
