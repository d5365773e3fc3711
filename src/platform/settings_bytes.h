// The three settings as GLINT2_1.CFG holds them: one byte each, in the
// order Speed, Players, Sound.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/setting_values.h"

struct SettingsValues {
  int speed = kDefaultSpeed;
  int players = kDefaultPlayers;
  int sound = kDefaultSound;
};

// The settings the first bytes of the file give. A byte that is missing or
// outside its legal values falls back to its default; bytes past the third
// are not looked at.
SettingsValues SettingsFromBytes(const uint8_t* bytes, size_t size);
