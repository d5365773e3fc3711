// --trace FILE: the trace of a run, headless or in the window, written as
// the run goes and closed at its end.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "machine/core/machine.h"
#include "machine/replay/trace_file_writer.h"

namespace cli {

class TraceOutput {
 public:
  TraceOutput() = default;
  TraceOutput(const TraceOutput&) = delete;
  TraceOutput& operator=(const TraceOutput&) = delete;

  // Opens `path` for writing (an empty path: no trace, and true); a
  // `line_by_line` trace reaches the file as each line is made, so that it
  // can be followed while the run goes on (the window's). False,
  // reported on standard error, when it cannot be opened: it was checked
  // before the run, so only a change under the program's feet does that.
  bool Open(const std::string& path, bool line_by_line);
  // From now on the machine's trace goes to the file, if one is open.
  void Attach(pc::Machine& machine);
  // Takes the trace off the machine and closes the file. False, reported
  // on standard error, when any write failed.
  bool Close(pc::Machine& machine);

 private:
  std::string path_;
  std::optional<pc::TraceFileWriter> writer_;
};

}  // namespace cli
