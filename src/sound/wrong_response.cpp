// WR-RESP: the FM buzz of a miss, a loud modulated tone gliding down in
// seven steps while the key stays on.
#include <cstdint>

#include "machine/core/opl2_registers.h"
#include "machine/core/ports.h"
#include "platform/platform.h"
#include "sound/opl_voice.h"
#include "sound/opl_write.h"
#include "sound/tones.h"

namespace {

using namespace pc;

constexpr uint8_t kModulator = kOplVoice0Modulator;
constexpr uint8_t kCarrier = kOplVoice0Carrier;

constexpr OplRegisterValue kBuzzInstrument[] = {
    // modulator: sustaining envelope, multiplier 1/2
    {kOplTremoloVibratoSustainKsrMultiple + kModulator, 0x20},
    {kOplKeyScaleLevel + kModulator, 0x07},   // attenuation 7 (5.25 dB)
    {kOplAttackDecay + kModulator, 0xF0},     // attack 15, decay 0
    {kOplSustainRelease + kModulator, 0x4D},  // sustain level 4, release 13
    // channel 1: feedback 0, frequency modulation (amid the modulator's
    // registers: the game's own order)
    {kOplFeedbackConnection + kChannelOneVoice, 0x00},
    {kOplWaveSelect + kModulator, 0x00},  // sine
    // carrier: sustaining envelope, multiplier 1/2
    {kOplTremoloVibratoSustainKsrMultiple + kCarrier, 0x20},
    {kOplKeyScaleLevel + kCarrier, 0x02},   // attenuation 2 (1.5 dB)
    {kOplAttackDecay + kCarrier, 0xF0},     // attack 15, decay 0
    {kOplSustainRelease + kCarrier, 0x4D},  // sustain level 4, release 13
    {kOplWaveSelect + kCarrier, 0x00},      // sine
};

}  // namespace

void WrongResponse(int Address) {
  if (Address == 0) return;  // no chip answered at start-up
  // The card's two ports, from the index port found at start-up.
  const uint16_t index_port = static_cast<uint16_t>(Address);
  const uint16_t data_port = static_cast<uint16_t>(Address + 1);

  for (const OplRegisterValue& write : kBuzzInstrument) {
    OplWriteAndWait(index_port, write.reg);
    OplWriteAndWait(data_port, write.value);
  }
  // F-numbers 256 + t: 436 down to 256. Re-writing the key-on value does
  // not restart the envelope, so the glide is one continuous sound.
  for (int t = 180; t >= 0; t -= 30) {
    OplWriteAndWait(index_port, kOplFrequencyLow + kChannelOneVoice);
    OplWriteAndWait(data_port, static_cast<uint8_t>(t));
    OplWriteAndWait(index_port, kOplKeyOnBlockFrequencyHigh + kChannelOneVoice);
    PortWrite(data_port, kOplKeyOn | kBlock4FrequencyHigh1);
    Delay(2);
  }
  BiosWaitMicroseconds(kOplWriteWaitMicroseconds);
  OplWriteAndWait(index_port, kOplKeyOnBlockFrequencyHigh + kChannelOneVoice);
  PortWrite(data_port, kBlock4FrequencyHigh1);  // key off, and return at once
}
