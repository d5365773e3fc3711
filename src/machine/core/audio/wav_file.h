// 16-bit mono PCM WAV files, written as they are rendered.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace pc {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates `path` with the canonical 44-byte header for `samples` samples
  // at `rate` Hz. False when the file cannot be created.
  bool Open(const std::string& path, int rate, int64_t samples);
  // Appends samples (little-endian on disk whatever the host).
  void Write(const int16_t* samples, int count);
  // Flushes and closes; false when anything failed to reach the file or
  // the samples written do not match the header.
  bool Close();

 private:
  FILE* file_ = nullptr;
  bool ok_ = false;
  int64_t expected_ = 0;
  int64_t written_ = 0;
};

}  // namespace pc
