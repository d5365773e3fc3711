// SB1INIT: the tone instrument on channel 1, a struck sound that decays
// while the key is held and releases slowly after it.
#include <cstdint>

#include "machine/clock.h"
#include "machine/ports.h"
#include "sound/opl_voice.h"

namespace {

struct RegisterValue {
  uint8_t reg;
  uint8_t value;
};

// Modulator (operator offset 0) first, then the carrier (offset 3). The
// frequency, key and feedback/connection registers are left as they are.
constexpr RegisterValue kToneInstrument[] = {
    {0x20, 0x20},  // sustaining envelope, multiplier 1/2
    {0x40, 0x1B},  // attenuation 27 (20.25 dB)
    {0x60, 0xE6},  // attack 14, decay 6
    {0x80, 0xF6},  // sustain level 15, release 6
    {0xE0, 0x00},  // sine
    {0x23, 0x20},  // sustaining envelope, multiplier 1/2
    {0x43, 0x00},  // full volume
    {0x63, 0xE6},  // attack 14, decay 6
    {0x83, 0xF3},  // sustain level 15, release 3
    {0xE3, 0x00},  // sine
};

}  // namespace

void SBChannelOneInit() {
  for (const RegisterValue& write : kToneInstrument) {
    pc::PortWrite(0x388, write.reg);
    pc::BusyWaitMilliseconds(1);
    pc::PortWrite(0x389, write.value);
    pc::BusyWaitMilliseconds(1);
  }
}
