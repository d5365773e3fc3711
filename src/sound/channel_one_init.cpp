// SB1INIT: the tone instrument on channel 1, a struck sound that decays
// while the key is held and releases slowly after it.
#include <cstdint>

#include "machine/core/clock.h"
#include "machine/core/opl2_registers.h"
#include "machine/core/ports.h"
#include "sound/opl_voice.h"
#include "sound/opl_write.h"

namespace {

using namespace pc;

constexpr uint8_t kModulator = kOplVoice0Modulator;
constexpr uint8_t kCarrier = kOplVoice0Carrier;

// Channel 1's modulator first, then its carrier. The frequency, key and
// feedback/connection registers are left as they are.
constexpr OplRegisterValue kToneInstrument[] = {
    // sustaining envelope, multiplier 1/2
    {kOplTremoloVibratoSustainKsrMultiple + kModulator, 0x20},
    {kOplKeyScaleLevel + kModulator, 0x1B},   // attenuation 27 (20.25 dB)
    {kOplAttackDecay + kModulator, 0xE6},     // attack 14, decay 6
    {kOplSustainRelease + kModulator, 0xF6},  // sustain level 15, release 6
    {kOplWaveSelect + kModulator, 0x00},      // sine
    // sustaining envelope, multiplier 1/2
    {kOplTremoloVibratoSustainKsrMultiple + kCarrier, 0x20},
    {kOplKeyScaleLevel + kCarrier, 0x00},   // full volume
    {kOplAttackDecay + kCarrier, 0xE6},     // attack 14, decay 6
    {kOplSustainRelease + kCarrier, 0xF3},  // sustain level 15, release 3
    {kOplWaveSelect + kCarrier, 0x00},      // sine
};

}  // namespace

void SBChannelOneInit() {
  for (const OplRegisterValue& write : kToneInstrument) {
    pc::PortWrite(pc::kOplIndexPort, write.reg);
    pc::BusyWaitMilliseconds(1);
    pc::PortWrite(pc::kOplDataPort, write.value);
    pc::BusyWaitMilliseconds(1);
  }
}
