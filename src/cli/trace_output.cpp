/*
 * Holds the trace file of one run: Open makes the writer, Attach hands it to the machine, and
 * Close takes it back and reports a failed write. With an empty path there is no writer, and the
 * other two do nothing.
 */
#include "cli/trace_output.h"

#include <cerrno>

#include "cli/output_files.h"
#include "machine/host_files/output_stream.h"

namespace cli {

bool TraceOutput::Open(const std::string& path, bool line_by_line) {
  if (path.empty()) return true;
  FILE* file = pc::OpenOutputStream(path);
  if (!file) {
    ReportOutputFailure(path, errno);
    return false;
  }
  // Buffering has to be set before the first write to the stream.
  if (line_by_line) std::setvbuf(file, nullptr, _IOLBF, 0);
  path_ = path;
  writer_.emplace(file);
  return true;
}

void TraceOutput::Attach(pc::Machine& machine) {
  if (writer_) machine.SetTraceSink(&*writer_);
}

bool TraceOutput::Close(pc::Machine& machine) {
  if (!writer_) return true;
  // The machine holds a plain pointer to the writer, so it is detached before the writer is
  // destroyed.
  machine.SetTraceSink(nullptr);
  const int error = writer_->Close();
  writer_.reset();
  if (error == 0) return true;
  ReportOutputFailure(path_, error);
  return false;
}

}  // namespace cli
