// WR-RESP: the FM buzz of a miss, a loud modulated tone gliding down in
// seven steps while the key stays on.
#include <cstdint>

#include "machine/clock.h"
#include "machine/ports.h"
#include "platform/platform.h"
#include "sound/tones.h"

namespace {

constexpr uint32_t kWaitMicroseconds = 10000;

struct RegisterValue {
  uint8_t reg;
  uint8_t value;
};

constexpr RegisterValue kBuzzInstrument[] = {
    {0x20, 0x20},  // modulator: sustaining envelope, multiplier 1/2
    {0x40, 0x07},  // attenuation 7 (5.25 dB)
    {0x60, 0xF0},  // attack 15, decay 0
    {0x80, 0x4D},  // sustain level 4, release 13
    {0xC0, 0x00},  // channel 1: feedback 0, frequency modulation
    {0xE0, 0x00},  // sine
    {0x23, 0x20},  // carrier: sustaining envelope, multiplier 1/2
    {0x43, 0x02},  // attenuation 2 (1.5 dB)
    {0x63, 0xF0},  // attack 15, decay 0
    {0x83, 0x4D},  // sustain level 4, release 13
    {0xE3, 0x00},  // sine
};

}  // namespace

void WrongResponse(int Address) {
  if (Address == 0) return;  // no chip answered at start-up
  const uint16_t index_port = static_cast<uint16_t>(Address);
  const uint16_t data_port = static_cast<uint16_t>(Address + 1);
  auto write_and_wait = [](uint16_t port, uint8_t value) {
    pc::PortWrite(port, value);
    pc::BiosWaitMicroseconds(kWaitMicroseconds);
  };

  for (const RegisterValue& write : kBuzzInstrument) {
    write_and_wait(index_port, write.reg);
    write_and_wait(data_port, write.value);
  }
  // F-numbers 256 + t: 436 down to 256. Re-writing the key-on value does
  // not restart the envelope, so the glide is one continuous sound.
  for (int t = 180; t >= 0; t -= 30) {
    write_and_wait(index_port, 0xA0);
    write_and_wait(data_port, static_cast<uint8_t>(t));
    write_and_wait(index_port, 0xB0);
    pc::PortWrite(data_port, 0x31);  // key on, block 4, F-number high bits 01
    Delay(2);
  }
  pc::BiosWaitMicroseconds(kWaitMicroseconds);
  write_and_wait(index_port, 0xB0);
  pc::PortWrite(data_port, 0x11);  // key off, and return at once
}
