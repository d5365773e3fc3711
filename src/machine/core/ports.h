// Byte I/O ports. Only the OPL2 ports 0x388 (index write, status read) and
// 0x389 (data write) are wired; every other port reads 0xFF and ignores
// writes, as an empty ISA bus does.
#pragma once

#include <cstdint>

namespace pc {

// IN AL, DX.
uint8_t PortRead(uint16_t port);

// OUT DX, AL.
void PortWrite(uint16_t port, uint8_t value);

}  // namespace pc
