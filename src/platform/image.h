// An encoded picture or tile: its bytes and how many there are. The DOS
// routines took a bare pointer; carrying the size lets every decoder stop
// at the end of its data, whatever the data says.
#pragma once

#include <cstdint>

struct ImageData {
  const uint8_t* bytes = nullptr;
  int size = 0;
};
