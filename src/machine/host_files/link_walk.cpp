// The walk along a chain of links to the file a write really lands in
// (replace_target.h), one component at a time, so that every link on the
// way is judged, not only the first.
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "machine/host_files/replace_target.h"

namespace pc::files {

namespace {

// As the kernel's own bound on the links of one path (MAXSYMLINKS).
constexpr int kMaxLinks = 40;

// The first component of `rest` (taken off it, with its slashes).
std::string TakeComponent(std::string& rest) {
  size_t start = rest.find_first_not_of('/');
  if (start == std::string::npos) {
    rest.clear();
    return "";
  }
  const size_t end = rest.find('/', start);
  std::string component = rest.substr(start, end - start);
  rest = end == std::string::npos ? "" : rest.substr(end);
  return component;
}

std::string Parent(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

bool ReadLink(const std::string& path, std::string& text, FileError& error) {
  std::vector<char> buffer(PATH_MAX);
  const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
  if (n < 0) {
    error = {errno, nullptr};
    return false;
  }
  if (static_cast<size_t>(n) >= buffer.size()) {
    error = {ENAMETOOLONG, nullptr};
    return false;
  }
  text.assign(buffer.data(), static_cast<size_t>(n));
  return true;
}

}  // namespace

bool ResolveThroughTrustedLinks(const char* name, std::string& resolved,
                                FileError& error) {
  std::string done;  // absolute, and free of links
  if (name[0] == '/') {
    done = "/";
  } else {
    std::vector<char> cwd(PATH_MAX);
    if (!::getcwd(cwd.data(), cwd.size())) {
      error = {errno, nullptr};
      return false;
    }
    done = cwd.data();
  }
  std::string rest = name;
  int links = 0;
  while (!rest.empty()) {
    const std::string component = TakeComponent(rest);
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      done = Parent(done);
      continue;
    }
    const std::string path = Join(done, component);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      // A chain that ends in nothing is not followed into making a file
      // elsewhere.
      error = {errno, errno == ENOENT ? "it is a link to nothing" : nullptr};
      return false;
    }
    if (!S_ISLNK(info.st_mode)) {
      if (!rest.empty() && rest.find_first_not_of('/') != std::string::npos &&
          !S_ISDIR(info.st_mode)) {
        error = {ENOTDIR, nullptr};
        return false;
      }
      done = path;
      continue;
    }
    // Each link of the chain is judged as the first is: a link another
    // user made further down the chain could steer our write into a file
    // of ours as surely as one at the name itself.
    if (!LinkIsTrusted(info)) {
      error = {EPERM, links == 0 ? "it is a link made by another user"
                                 : "it leads through a link made by another "
                                   "user"};
      return false;
    }
    if (++links > kMaxLinks) {
      error = {ELOOP, nullptr};
      return false;
    }
    std::string text;
    if (!ReadLink(path, text, error)) return false;
    if (!text.empty() && text[0] == '/') done = "/";
    rest = text + "/" + rest;
  }
  resolved = done;
  return true;
}

}  // namespace pc::files
