// The PC speaker, driven by PIT channel 2 in square-wave mode.
#pragma once

namespace pc {

// Programs channel 2 with the divisor 1,193,182 / hz and opens the speaker
// gate, so a square wave of 1,193,182 / divisor Hz sounds until the next
// tone call. A frequency of 18 Hz or less leaves the speaker as it was.
void SpeakerToneOn(int hz);

// Closes the speaker gate: silence.
void SpeakerToneOff();

}  // namespace pc
