// The screenshot key's files: GLINTER-001.png, GLINTER-002.png, ... in the
// current folder, beside the game's own files.
#pragma once

#include <string>

namespace pc::window {

// The name after the highest-numbered screenshot already in `folder`
// ("GLINTER-001.png" when there is none), so shots stay in the order they
// were taken; empty when GLINTER-999.png exists.
std::string NextScreenshotName(const std::string& folder = ".");

// The current folder as the title bar shows it: the full path, the home
// folder written as ~ (the installed game's folder is a hidden one there).
std::string FolderForTitle();

// `path` with a leading `home` folder written as ~.
std::string AbbreviateHome(const std::string& path, const std::string& home);

}  // namespace pc::window
