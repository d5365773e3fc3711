// SB-ONE: one short note on channel 1, always at the fixed ports.
#include <cstdint>

#include "machine/clock.h"
#include "machine/ports.h"
#include "sound/opl_voice.h"

namespace {

constexpr uint32_t kWaitMicroseconds = 10000;

void WriteAndWait(uint16_t port, uint8_t value) {
  pc::PortWrite(port, value);
  pc::BiosWaitMicroseconds(kWaitMicroseconds);
}

}  // namespace

void SBOne(int note) {
  WriteAndWait(0x388, 0xA0);
  WriteAndWait(0x389, static_cast<uint8_t>(note & 0xFF));  // F-number low bits
  WriteAndWait(0x388, 0xB0);
  WriteAndWait(0x389, 0x31);  // key on, block 4, F-number high bits 01
  WriteAndWait(0x388, 0xB0);
  // Key off with the same frequency: the note rings out through its
  // release after the call returns.
  pc::PortWrite(0x389, 0x11);
}
