// Formatting shared by the trace writers.
#pragma once

#include <string>

namespace pc {

// `text` in double quotes with C escapes for quotes, backslashes, line ends
// and other control bytes, so that a trace line stays one line.
std::string QuoteForTrace(const std::string& text);

}  // namespace pc
