/*
 * Finds the next free screenshot name by probing the numbered names in a folder.
 */
#include "machine/window/screenshot_file.h"

#include <sys/stat.h>

#include <cstdio>

namespace pc::window {

namespace {
constexpr int kLastNumber = 999;

std::string NameFor(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "GLINTER-%03d.png", number);
  return name;
}
}  // namespace

std::string NextScreenshotName(const std::string& folder) {
  int highest = 0;
  // No early stop at a gap: with 001 and 005 present, highest ends at 5 and the result is 006.
  for (int n = 1; n <= kLastNumber; ++n) {
    struct stat info {};
    // lstat: a link to nothing still takes its number.
    if (::lstat((folder + "/" + NameFor(n)).c_str(), &info) == 0) highest = n;
  }
  if (highest == kLastNumber) return {};
  return NameFor(highest + 1);
}

}  // namespace pc::window
