// The port write of the FM note and the FM buzz: each write to the card is
// followed by a 10 ms pause through the BIOS wait service.
#pragma once

#include <cstdint>

#include "machine/core/clock.h"
#include "machine/core/ports.h"

constexpr uint32_t kOplWriteWaitMicroseconds = 10000;

// Writes `value` to `port`, then waits 10 ms. Called by SBOne and
// WrongResponse for every write but a note's last.
inline void OplWriteAndWait(uint16_t port, uint8_t value) {
  pc::PortWrite(port, value);
  pc::BiosWaitMicroseconds(kOplWriteWaitMicroseconds);
}

// One register write of an instrument table: the register (its group plus
// the operator's or voice's offset) and its value.
struct OplRegisterValue {
  uint8_t reg;
  uint8_t value;
};
