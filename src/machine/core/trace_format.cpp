/*
 * Builds trace text: times by integer division alone, with no floating-point rounding, and strings
 * byte by byte into printable ASCII.
 */
#include "machine/core/trace_format.h"

#include <cstdio>

namespace pc {

std::string FormatTraceMs(int64_t t_ns) {
  char text[32];
  // 2,007,999 ns gives 2 and 2007 % 1000 = 7, padded to "2.007".
  std::snprintf(text, sizeof text, "%lld.%03lld",
                static_cast<long long>(t_ns / 1000000),
                static_cast<long long>((t_ns / 1000) % 1000));
  return text;
}

std::string QuoteForTrace(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    // Where char is signed, 0xE9 would be negative and print as FFFFFFE9; as unsigned it gives
    // \xE9.
    const auto c = static_cast<unsigned char>(ch);  // bytes above 0x7F too
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c >= 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace pc
