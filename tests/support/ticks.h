// The BIOS tick in milliseconds, for tests that reckon in machine time.
// Derived from the machine's own PIT facts, so tests and machine can never
// disagree on it.
#pragma once

#include "machine/core/machine_facts.h"

namespace testing_support {

// One BIOS tick: 65,536 PIT periods of 1/1,193,182 s, about 54.925 ms.
constexpr double kTickMs = 1000.0 * pc::kPitPeriodsPerTick / pc::kPitHz;
static_assert(kTickMs > 54.92 && kTickMs < 54.93, "a BIOS tick is 54.925 ms");

}  // namespace testing_support
