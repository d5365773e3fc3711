/*
 * Turns a string of bytes into one double-quoted run of printable ASCII, so line breaks in the
 * text cannot split a trace line.
 */
#include "machine/trace_format.h"

#include <cstdio>

namespace pc {

std::string QuoteForTrace(const std::string& text) {
  std::string out = "\"";
  // Unsigned, so byte 0xE9 comes out as \xE9; a negative char would reach %02X sign-extended to
  // more digits.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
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
