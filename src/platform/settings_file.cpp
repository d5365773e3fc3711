#include <cstdint>
#include <vector>

#include "machine/core/dos_files.h"
#include "platform/settings.h"
#include "platform/settings_bytes.h"

int Speed = 6;
int Player = 1;
int Sound = 1;

namespace {

bool g_loaded = false;

constexpr int kDefaultSpeed = 6;
constexpr int kDefaultPlayer = 1;
constexpr int kDefaultSound = 1;

}  // namespace

void LoadSettings() {
  g_loaded = true;
  std::vector<uint8_t> bytes;
  const pc::FileRead read = pc::ReadFileBytes(kSettingsFileName, 3, bytes);
  if (read == pc::FileRead::kOk) {
    const SettingsValues values = SettingsFromBytes(bytes.data(), bytes.size());
    Speed = values.speed;
    Player = values.player;
    Sound = values.sound;
    return;
  }
  Speed = kDefaultSpeed;
  Player = kDefaultPlayer;
  Sound = kDefaultSound;
  if (read == pc::FileRead::kMissing) SaveSettings();
}

void SaveSettings() {
  const uint8_t bytes[3] = {static_cast<uint8_t>(Speed),
                            static_cast<uint8_t>(Player),
                            static_cast<uint8_t>(Sound)};
  pc::SaveGameFile(kSettingsFileName, bytes, sizeof bytes);
}

bool SettingsLoaded() { return g_loaded; }
