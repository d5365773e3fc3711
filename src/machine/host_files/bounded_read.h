// Reading a file of the host without blocking and without going past a
// bound: the game's DOS files, replay scripts and the desktop's settings
// are all read here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

enum class HostRead {
  kOk,          // read: the whole file, or its first `max_bytes`
  kMissing,     // no such file (or a link to nothing)
  kNotRegular,  // a folder, a FIFO, a socket or a device: never opened
                // for reading, since a FIFO would wait for a writer and a
                // device may act on an open
  kFailed,      // it could not be opened or read whole; `error` holds the
                // errno, or 0 when the file shrank while it was read
};

struct HostReadResult {
  HostRead status = HostRead::kFailed;
  int error = 0;
  // The file holds more than `max_bytes`: only they were read.
  bool longer = false;
};

// Reads at most `max_bytes` of the regular file `path` into `out` (resized
// to what was really read; empty unless kOk).
HostReadResult ReadHostFile(const std::string& path, size_t max_bytes,
                            std::vector<uint8_t>& out);

}  // namespace pc
