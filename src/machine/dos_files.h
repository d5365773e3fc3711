// The DOS files of the current folder. Reads never go past the data really
// read; every write replaces the file atomically (temporary file beside it,
// flush, rename), so a crash leaves the old file or the new, never a torn
// one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

enum class FileRead {
  kOk,          // the file was read (possibly shorter than asked)
  kMissing,     // no such file
  kUnreadable,  // the file exists but could not be opened or read
};

// Reads at most `max_bytes` bytes of `name` into `out` (resized to what
// was really read).
FileRead ReadFileBytes(const char* name, size_t max_bytes,
                       std::vector<uint8_t>& out);

// True when `name` exists (whatever its permissions).
bool FileExists(const char* name);

// Replaces `name` with `size` bytes of `data`, atomically. Returns false,
// leaving any old file untouched, when the folder or file cannot be
// written. Reported in the trace as "write NAME BYTES".
bool ReplaceFileAtomically(const char* name, const uint8_t* data,
                           size_t size);

}  // namespace pc
