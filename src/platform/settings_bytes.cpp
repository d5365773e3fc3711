#include "platform/settings_bytes.h"

#include <initializer_list>

namespace {

int Legal(int value, std::initializer_list<int> legal, int fallback) {
  for (int v : legal) {
    if (v == value) return value;
  }
  return fallback;
}

}  // namespace

SettingsValues SettingsFromBytes(const uint8_t* bytes, size_t size) {
  // The DOS code took a missing byte as -1 and wrote it back as 255 for
  // ever; here it is the default.
  const SettingsValues defaults;
  SettingsValues values;
  values.speed =
      size > 0 ? Legal(bytes[0], {3, 6, 9}, defaults.speed) : defaults.speed;
  values.players =
      size > 1 ? Legal(bytes[1], {1, 2}, defaults.players) : defaults.players;
  values.sound = size > 2
                     ? Legal(bytes[2], {kSoundSpeaker, kSoundQuiet, kSoundFm},
                             defaults.sound)
                     : defaults.sound;
  return values;
}
