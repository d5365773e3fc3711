// The files a run writes besides the game's own (--record, --trace, --wav,
// snapshots): how a failure at the end is reported. They are checked
// before anything runs (output_check.h).
#pragma once

#include <string>

namespace cli {

// Writes "glinter: cannot write 'PATH': REASON" to standard error; `error`
// is an errno value (0 when unknown).
void ReportOutputFailure(const std::string& path, int error);

}  // namespace cli
