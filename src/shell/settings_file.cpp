/*
 * Holds the three settings in memory and moves them to and from a three-byte file, one byte each
 * in the order Speed, Player, Sound, which loading and saving must share.
 */
#include <cstdint>
#include <vector>

#include "machine/dos_files.h"
#include "shell/settings.h"

int Speed = 6;
int Player = 1;
int Sound = 1;

namespace {

bool g_loaded = false;

constexpr int kDefaultSpeed = 6;
constexpr int kDefaultPlayer = 1;
constexpr int kDefaultSound = 1;

// A speed byte of 7 matches none of 3, 6 and 9, so the fallback 6 comes back.
int Legal(int value, std::initializer_list<int> legal, int fallback) {
  for (int v : legal) {
    if (v == value) return value;
  }
  return fallback;
}

}  // namespace

void LoadSettings() {
  // Set before the read, so SettingsLoaded reports true even when the defaults had to be used.
  g_loaded = true;
  std::vector<uint8_t> bytes;
  const pc::FileRead read = pc::ReadFileBytes(kSettingsFileName, 3, bytes);
  if (read == pc::FileRead::kOk) {
    // A byte that is missing or outside its legal values falls back to its
    // default; the DOS code took -1 and wrote it back as 255 for ever.
    Speed = bytes.size() > 0 ? Legal(bytes[0], {3, 6, 9}, kDefaultSpeed)
                             : kDefaultSpeed;
    Player = bytes.size() > 1 ? Legal(bytes[1], {1, 2}, kDefaultPlayer)
                              : kDefaultPlayer;
    Sound = bytes.size() > 2 ? Legal(bytes[2], {1, 2, 3}, kDefaultSound)
                             : kDefaultSound;
    return;
  }
  Speed = kDefaultSpeed;
  Player = kDefaultPlayer;
  Sound = kDefaultSound;
  // Only a missing file is written here; after another read failure the one on disk stays
  // untouched.
  if (read == pc::FileRead::kMissing) SaveSettings();
}

void SaveSettings() {
  const uint8_t bytes[3] = {static_cast<uint8_t>(Speed),
                            static_cast<uint8_t>(Player),
                            static_cast<uint8_t>(Sound)};
  pc::SaveGameFile(kSettingsFileName, bytes, sizeof bytes);
}

bool SettingsLoaded() { return g_loaded; }
