/*
 * Puts a name between single quotes, copying printable ASCII and other valid UTF-8 as it is and
 * turning quotes, backslashes, control characters and stray bytes into backslash escapes.
 */
#include "machine/host_files/quoted_name.h"

#include <cstdio>

namespace pc {

namespace {

void AppendHex(std::string& out, unsigned char byte) {
  // Exactly fits the backslash, the x, two digits and the closing null.
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\x%02x", byte);
  out += hex;
}

// The length of the valid UTF-8 sequence at `s[at]`, or 0. Overlong
// forms, surrogates and code points past U+10FFFF are not valid.
size_t Utf8Length(const std::string& s, size_t at) {
  const auto byte = [&](size_t i) {
    return static_cast<unsigned char>(s[at + i]);
  };
  const unsigned char lead = byte(0);
  size_t length = 0;
  // These bounds narrow the second byte only: E0 80 80 fails because 80 is below A0, and ED A0 80
  // (U+D800) because A0 is above 9F.
  unsigned low = 0x80;
  unsigned high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must precede the loop, since byte() does not check its index.
  if (at + length > s.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned c = byte(i);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

}  // namespace

std::string QuotedName(const std::string& name) {
  std::string out = "'";
  for (size_t i = 0; i < name.size();) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // Escaping the backslash keeps a real newline (\n) distinct from a typed backslash and n
    // (\\n).
    if (c == '\\' || c == '\'') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      AppendHex(out, c);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      const size_t length = Utf8Length(name, i);
      // U+0080..U+009F, the C1 controls, act on a terminal as the
      // escape sequences they stand for.
      const bool c1 = length == 2 && c == 0xC2 &&
                      static_cast<unsigned char>(name[i + 1]) < 0xA0;
      if (length == 0 || c1) {
        AppendHex(out, c);
        if (c1) AppendHex(out, static_cast<unsigned char>(name[i + 1]));
        // An invalid byte is passed alone, so E2 41 gives \xe2 and then A; a C1 control takes both
        // its bytes.
        i += c1 ? 2 : 1;
        continue;
      }
      out.append(name, i, length);
      i += length;
      continue;
    }
    ++i;
  }
  return out + "'";
}

}  // namespace pc
