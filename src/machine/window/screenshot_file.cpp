#include "machine/window/screenshot_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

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
  for (int n = 1; n <= kLastNumber; ++n) {
    struct stat info {};
    // lstat: a link to nothing still takes its number.
    if (::lstat((folder + "/" + NameFor(n)).c_str(), &info) == 0) highest = n;
  }
  if (highest == kLastNumber) return {};
  return NameFor(highest + 1);
}

std::string AbbreviateHome(const std::string& path, const std::string& home) {
  if (home.empty() || home == "/" || path.compare(0, home.size(), home) != 0) {
    return path;
  }
  if (path.size() == home.size()) return "~";
  if (path[home.size()] != '/') return path;
  return "~" + path.substr(home.size());
}

std::string FolderForTitle() {
  std::vector<char> buffer(4096);
  if (!getcwd(buffer.data(), buffer.size())) return ".";
  const char* home = std::getenv("HOME");
  return AbbreviateHome(buffer.data(), home ? home : "");
}

}  // namespace pc::window
