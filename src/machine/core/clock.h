// Time: the BIOS tick count, the calendar clock and the two short waits.
// All of it comes from the one machine clock (see machine.h).
#pragma once

#include <cstdint>

namespace pc {

// BIOS function 1Ah/00h: ticks since midnight, 0 .. 0x1800AF, 18.2065 a
// second; returns to 0 at midnight.
int32_t BiosTickCount();

// The calendar time in seconds since 1970 (the C library's time()).
int64_t CalendarSeconds();

// The time of day to the second: seconds since local midnight, 0..86399.
int TimeOfDaySeconds();

// BIOS function 15h/86h: waits `microseconds`, then returns.
void BiosWaitMicroseconds(uint32_t microseconds);

// A busy wait of `milliseconds` (the C library's delay()).
void BusyWaitMilliseconds(int milliseconds);

}  // namespace pc
