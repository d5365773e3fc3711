// The temporary files of writes found in a folder: any name with "tmp"
// in it, so that a leftover of any naming would show.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace files_test {

inline std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename();
    if (name.find("tmp") != std::string::npos) found.push_back(name);
  }
  return found;
}

}  // namespace files_test
