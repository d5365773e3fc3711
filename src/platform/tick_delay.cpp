#include "machine/core/clock.h"
#include "machine/core/machine_facts.h"
#include "platform/platform.h"

int32_t ReadTickCount() { return pc::BiosTickCount(); }

// The BIOS count returns to 0 at midnight. Counting the elapsed ticks
// modulo the BIOS day keeps a Delay that spans midnight to its n ticks
// instead of ending at once (the plain signed comparison would).
void Delay(int seed) {
  const int32_t first_time = ReadTickCount();
  for (;;) {
    const int32_t second_time = ReadTickCount();
    const int32_t elapsed =
        (second_time - first_time + pc::kTicksPerDay) % pc::kTicksPerDay;
    if (elapsed >= seed) return;
  }
}
