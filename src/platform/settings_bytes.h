// The three settings as GLINT2_1.CFG holds them: one byte each, in the
// order Speed, Player, Sound.
#pragma once

#include <cstddef>
#include <cstdint>

struct SettingsValues {
  int speed = 6;
  int player = 1;
  int sound = 1;
};

// The settings the first bytes of the file give. A byte that is missing or
// outside its legal values falls back to its default (6, 1, 1); bytes past
// the third are not looked at.
SettingsValues SettingsFromBytes(const uint8_t* bytes, size_t size);
