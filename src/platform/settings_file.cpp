/*
 * Holds the three settings as globals that start at their defaults, are replaced at start-up from
 * the file's bytes, and are written back from whatever they hold at that moment.
 */
#include <cstdint>
#include <vector>

#include "machine/core/dos_files.h"
#include "platform/settings.h"
#include "platform/settings_bytes.h"

int Speed = kDefaultSpeed;
int Players = kDefaultPlayers;
int Sound = kDefaultSound;

namespace {

bool g_loaded = false;

}  // namespace

void LoadSettings() {
  g_loaded = true;
  std::vector<uint8_t> bytes;
  const pc::FileRead read = pc::ReadFileBytes(kSettingsFileName, 3, bytes);
  if (read == pc::FileRead::kOk) {
    const SettingsValues values = SettingsFromBytes(bytes.data(), bytes.size());
    Speed = values.speed;
    Players = values.players;
    Sound = values.sound;
    return;
  }
  Speed = kDefaultSpeed;
  Players = kDefaultPlayers;
  Sound = kDefaultSound;
  // Comes after the globals are set, because SaveSettings writes them out; a file that exists but
  // cannot be read is not rewritten here.
  if (read == pc::FileRead::kMissing) SaveSettings();
}

void SaveSettings() {
  const uint8_t bytes[3] = {static_cast<uint8_t>(Speed),
                            static_cast<uint8_t>(Players),
                            static_cast<uint8_t>(Sound)};
  pc::SaveGameFile(kSettingsFileName, bytes, sizeof bytes);
}

bool SettingsLoaded() { return g_loaded; }
