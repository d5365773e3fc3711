#include "machine/host_files/stray_temporaries.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "machine/host_files/replace_target.h"

namespace pc {

namespace {

// An earlier version's temporary outlives any write of its by far once
// it has been left this long.
constexpr time_t kEarlierFormAgeSeconds = 60;

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9');
}

// "BASE.XXXXXX", mkstemp's form. Six small letters alone are taken for a
// word the player chose ("glinter.conf.backup"), never for a temporary:
// a random name is that only once in two hundred.
bool IsEarlierForm(const std::string& entry, const std::string& base) {
  if (entry.size() != base.size() + 7 || entry.compare(0, base.size(), base) ||
      entry[base.size()] != '.') {
    return false;
  }
  bool word = true;
  for (size_t i = base.size() + 1; i < entry.size(); ++i) {
    if (!IsLetterOrDigit(entry[i])) return false;
    if (entry[i] < 'a' || entry[i] > 'z') word = false;
  }
  return !word;
}

// This layer's form for `base`: ".BASE.PID.RANDOM.glinter-tmp", its maker
// gone.
bool IsOwnFormLeftBehind(const std::string& entry, const std::string& base) {
  pid_t maker = 0;
  const std::string prefix = "." + base + ".";
  if (entry.compare(0, prefix.size(), prefix) != 0 ||
      !files::ParseTemporaryName(entry, maker) || maker == ::getpid()) {
    return false;
  }
  // Alive while it may still be writing, perhaps as another user's
  // process, which we may not signal.
  return !(::kill(maker, 0) == 0 || errno == EPERM);
}

void RemoveBeside(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos
                                 ? "."
                                 : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string base =
      slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const uid_t user = ::geteuid();
  const time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const bool own = IsOwnFormLeftBehind(name, base);
    if (!own && !IsEarlierForm(name, base)) continue;
    const std::string stray = folder + "/" + name;
    struct stat info {};
    if (::lstat(stray.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != user) {
      continue;
    }
    // mkstemp made its files private; one with another mode is the
    // player's.
    if (!own && ((info.st_mode & 07777) != 0600 ||
                 now - info.st_mtime < kEarlierFormAgeSeconds)) {
      continue;
    }
    ::unlink(stray.c_str());
  }
  ::closedir(dir);
}

}  // namespace

void RemoveStrayTemporariesOf(const std::string& path) {
  RemoveBeside(path);
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode) ||
      !files::LinkIsTrusted(entry)) {
    return;
  }
  if (char* resolved = ::realpath(path.c_str(), nullptr)) {
    RemoveBeside(resolved);
    std::free(resolved);
  }
}

}  // namespace pc
