// File names as every message of the program shows them: in single
// quotes, with whatever could break the one-line message or reach the
// terminal as a command written out instead.
#pragma once

#include <string>

namespace pc {

// `name` in single quotes. A control character (a newline, an escape, a
// C1 control) becomes \n, \t, \r or \xHH; a backslash and a single quote
// are written \\ and \'; a byte that is not part of valid UTF-8 is \xHH.
// Printable text, UTF-8 included, stays as it is.
std::string QuotedName(const std::string& name);

}  // namespace pc
