// Palette helpers of the tests: the trace line a DAC load writes, and a
// guard for Palette2, the one palette table the game spends (the splash
// fade steps it down to black in place).
#pragma once

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/tiles.h"
#include "machine/core/machine_facts.h"

namespace testing_support {

// The trace line of a load of `table` (768 bytes): "palette CRC32".
inline std::string PaletteLine(const uint8_t* table) {
  char line[32];
  std::snprintf(line, sizeof line, "palette %08X",
                static_cast<unsigned>(crc32(0L, table, pc::kDacBytes)));
  return line;
}

// Keeps Palette2 as it was when made and puts it back when it goes, however
// the test ends (a failed ASSERT included), so the next test finds it whole.
class Palette2Keeper {
 public:
  Palette2Keeper() { std::memcpy(kept_.data(), Palette2, kept_.size()); }
  ~Palette2Keeper() { std::memcpy(Palette2, kept_.data(), kept_.size()); }
  Palette2Keeper(const Palette2Keeper&) = delete;
  Palette2Keeper& operator=(const Palette2Keeper&) = delete;

  // Palette2 as it was when the keeper was made.
  const uint8_t* kept() const { return kept_.data(); }

 private:
  std::array<uint8_t, pc::kDacBytes> kept_;
};

}  // namespace testing_support
