// 16-bit mono PCM WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// Writes `samples` as a canonical 44-byte-header WAV at `rate` Hz. False
// when the file cannot be written.
bool WriteWavFile(const std::string& path, const std::vector<int16_t>& samples,
                  int rate);

}  // namespace pc
