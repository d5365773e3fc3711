// The game's tone instrument on channel 1, as SB1INIT loads it: ten
// register writes, the modulator's five, then the carrier's. A struck sound
// that decays while the key is held (sustain level 15) and releases slowly
// after it (release 6 and 3). The one copy for the tests and benchmarks
// that sound the game's FM note; ChannelOneInit's test checks that the game
// writes exactly these.
#pragma once

#include "machine/core/opl2_registers.h"
#include "sound/opl_write.h"

namespace testing_support {

inline constexpr OplRegisterValue kToneInstrument[] = {
    {pc::kOplTremoloVibratoSustainKsrMultiple + pc::kOplVoice0Modulator, 0x20},
    {pc::kOplKeyScaleLevel + pc::kOplVoice0Modulator, 0x1B},
    {pc::kOplAttackDecay + pc::kOplVoice0Modulator, 0xE6},
    {pc::kOplSustainRelease + pc::kOplVoice0Modulator, 0xF6},
    {pc::kOplWaveSelect + pc::kOplVoice0Modulator, 0x00},
    {pc::kOplTremoloVibratoSustainKsrMultiple + pc::kOplVoice0Carrier, 0x20},
    {pc::kOplKeyScaleLevel + pc::kOplVoice0Carrier, 0x00},
    {pc::kOplAttackDecay + pc::kOplVoice0Carrier, 0xE6},
    {pc::kOplSustainRelease + pc::kOplVoice0Carrier, 0xF3},
    {pc::kOplWaveSelect + pc::kOplVoice0Carrier, 0x00},
};

}  // namespace testing_support
