// The trace file: one line "<ms> <event>" for each event the machine
// reports, for the headless run, the window and the browser alike.
#pragma once

#include <cstdint>
#include <cstdio>

#include "machine/core/backend.h"

namespace pc {

// Writes trace lines "<ms> <event>" with milliseconds to three decimals.
class TraceFileWriter : public TraceSink {
 public:
  explicit TraceFileWriter(FILE* out) : out_(out) {}
  void Event(int64_t t_ns, const char* text) override;
  // Flushes and closes the file; returns 0, or the errno of the first
  // write that failed (EIO when the stream failed without one).
  int Close();

 private:
  FILE* out_;
  int first_error_ = 0;
};

}  // namespace pc
