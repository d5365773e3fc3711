// Formatting shared by the trace writers.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// A machine time as the trace, the replay scripts and the recordings write
// it: whole milliseconds, a point and three decimals, "1500.250"; the
// nanoseconds below a microsecond are dropped.
std::string FormatTraceMs(int64_t t_ns);

// `text` in double quotes with C escapes for quotes, backslashes, line ends
// and other control bytes, so that a trace line stays one line.
std::string QuoteForTrace(const std::string& text);

}  // namespace pc
