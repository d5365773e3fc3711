// Fuzzes the settings reader: whatever GLINT2_1.CFG holds, the three
// settings come out legal, and three legal bytes read back as themselves.
#include "platform/settings_bytes.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool Legal(const SettingsValues& v) {
  return (v.speed == 3 || v.speed == 6 || v.speed == 9) &&
         (v.players == 1 || v.players == 2) && (v.sound >= 1 && v.sound <= 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const SettingsValues read = SettingsFromBytes(data, size);
  if (!Legal(read)) std::abort();
  // What the game writes back is read as the same settings.
  const uint8_t written[3] = {static_cast<uint8_t>(read.speed),
                              static_cast<uint8_t>(read.players),
                              static_cast<uint8_t>(read.sound)};
  const SettingsValues again = SettingsFromBytes(written, sizeof written);
  if (again.speed != read.speed || again.players != read.players ||
      again.sound != read.sound) {
    std::abort();
  }
  // A legal byte is kept whatever its neighbours hold.
  if (size > 0 && (data[0] == 3 || data[0] == 6 || data[0] == 9) &&
      read.speed != data[0]) {
    std::abort();
  }
  return 0;
}
