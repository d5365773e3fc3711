// The benchmarks' figures for scripts/bench.sh: one line each, "name value
// unit", beside the lines written for people. The name and the unit hold
// no spaces; the value is a plain decimal number, or "unavailable" when the
// figure cannot be measured on this machine (the program says why in a
// line of its own).
#pragma once

#include <cstdio>
#include <string>

namespace bench {

inline void Figure(const std::string& name, double value, const char* unit) {
  std::printf("%s %.4f %s\n", name.c_str(), value, unit);
  std::fflush(stdout);
}

inline void Unavailable(const std::string& name, const char* unit) {
  std::printf("%s unavailable %s\n", name.c_str(), unit);
  std::fflush(stdout);
}

}  // namespace bench
