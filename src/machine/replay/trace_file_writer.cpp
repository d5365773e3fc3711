/*
 * Writes trace lines to a stdio stream and remembers only the first failure, which Close reports;
 * after Close, events are dropped.
 */
#include "machine/replay/trace_file_writer.h"

#include <cerrno>

#include "machine/core/trace_format.h"

namespace pc {

void TraceFileWriter::Event(int64_t t_ns, const char* text) {
  if (!out_) return;
  if (std::fprintf(out_, "%s %s\n", FormatTraceMs(t_ns).c_str(), text) < 0 &&
      first_error_ == 0) {
    first_error_ = errno != 0 ? errno : EIO;
  }
}

int TraceFileWriter::Close() {
  if (!out_) return first_error_;
  errno = 0;
  // Read before fclose, after which the stream may not be touched.
  const bool failed = std::ferror(out_) != 0;
  if (std::fflush(out_) != 0 && first_error_ == 0) {
    first_error_ = errno != 0 ? errno : EIO;
  }
  if (std::fclose(out_) != 0 && first_error_ == 0) {
    first_error_ = errno != 0 ? errno : EIO;
  }
  out_ = nullptr;
  // Applied last, so a specific errno wins over plain EIO.
  if (failed && first_error_ == 0) first_error_ = EIO;
  return first_error_;
}

}  // namespace pc
