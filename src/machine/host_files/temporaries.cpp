// Temporary files of a replacement: ".NAME.PID.RANDOM.glinter-tmp" beside
// the file they replace. The pid says whose it is, so that a start-up can
// tell a leftover of a killed process from a write still in progress; the
// random part makes the name unguessable, and the file is created
// exclusively, so a link planted in the folder can never be written
// through.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

#include "machine/host_files/atomic_write.h"
#include "machine/host_files/replace_target.h"

namespace pc {

namespace files {

namespace {

constexpr const char* kSuffix = ".glinter-tmp";
constexpr size_t kRandomDigits = 16;
constexpr int kCreateAttempts = 16;

uint64_t RandomNumber() {
  uint64_t value = 0;
  // getentropy() is the one call that both the C library and the
  // browser's runtime offer.
  if (::getentropy(&value, sizeof value) == 0) return value;
  // No entropy to be had: the clock still makes a clash unlikely, and
  // O_EXCL makes one harmless.
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  static uint64_t counter = 0;
  return (static_cast<uint64_t>(now.tv_nsec) << 20) ^
         static_cast<uint64_t>(now.tv_sec) ^ (++counter * 0x9E3779B97F4A7C15u);
}

bool AllDigits(const std::string& s, bool hex) {
  if (s.empty()) return false;
  for (char c : s) {
    const bool digit = c >= '0' && c <= '9';
    const bool letter = hex && c >= 'a' && c <= 'f';
    if (!digit && !letter) return false;
  }
  return true;
}

// True while the process `pid` may still be writing: it exists (perhaps
// as another user's process, which we may not signal).
bool ProcessAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The temporary names of earlier versions of the game: "NAME.tmpPID"
// beside one of its own files.
bool ParseEarlierTemporaryName(const std::string& entry,
                               std::initializer_list<const char*> names,
                               pid_t& maker) {
  for (const char* name : names) {
    const std::string prefix = std::string(name) + ".tmp";
    if (entry.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string pid = entry.substr(prefix.size());
    if (pid.size() > 9 || !AllDigits(pid, false)) return false;
    maker = static_cast<pid_t>(std::atol(pid.c_str()));
    return maker > 0;
  }
  return false;
}

void RemoveStrayTemporariesIn(const std::string& folder,
                              std::initializer_list<const char*> names) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const uid_t user = ::geteuid();
  while (const dirent* entry = ::readdir(dir)) {
    pid_t maker = 0;
    if (!ParseTemporaryName(entry->d_name, maker) &&
        !ParseEarlierTemporaryName(entry->d_name, names, maker)) {
      continue;
    }
    if (maker == ::getpid() || ProcessAlive(maker)) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat info {};
    // Root's own temporary may already belong to the owner of the file it
    // was to replace (it takes the owner before it is written).
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        (info.st_uid != user && user != 0)) {
      continue;
    }
    ::unlink(path.c_str());
  }
  ::closedir(dir);
}

}  // namespace

int CreateTemporaryFile(const std::string& folder, const std::string& base,
                        mode_t mode, std::string& path, FileError& error) {
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    char middle[64];
    std::snprintf(middle, sizeof middle, ".%ld.%016llx",
                  static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(RandomNumber()));
    path = folder + "/." + base + middle + kSuffix;
    const int fd =
        ::open(path.c_str(),
               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  error = {errno, nullptr};
  return -1;
}

bool ParseTemporaryName(const std::string& entry, pid_t& maker) {
  const std::string suffix = kSuffix;
  if (entry.size() < 1 + suffix.size() || entry[0] != '.' ||
      entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  const std::string inner =
      entry.substr(1, entry.size() - 1 - suffix.size());  // NAME.PID.RANDOM
  const size_t random_dot = inner.rfind('.');
  if (random_dot == std::string::npos || random_dot == 0) return false;
  const std::string random = inner.substr(random_dot + 1);
  const size_t pid_dot = inner.rfind('.', random_dot - 1);
  if (pid_dot == std::string::npos || pid_dot == 0) return false;
  const std::string pid = inner.substr(pid_dot + 1, random_dot - pid_dot - 1);
  if (random.size() != kRandomDigits || !AllDigits(random, true) ||
      pid.size() > 9 || !AllDigits(pid, false)) {
    return false;
  }
  maker = static_cast<pid_t>(std::atol(pid.c_str()));
  return maker > 0;
}

}  // namespace files

void RemoveStrayTemporaries(std::initializer_list<const char*> names) {
  std::set<std::string> folders = {"."};
  for (const char* name : names) {
    struct stat entry {};
    if (::lstat(name, &entry) != 0 || !S_ISLNK(entry.st_mode) ||
        !files::LinkIsTrusted(entry)) {
      continue;
    }
    std::string path;
    FileError ignored;
    if (!files::ResolveThroughTrustedLinks(name, path, ignored)) continue;
    const size_t slash = path.rfind('/');
    folders.insert(slash == 0 ? "/" : path.substr(0, slash));
  }
  for (const std::string& folder : folders) {
    files::RemoveStrayTemporariesIn(folder, names);
  }
}

}  // namespace pc
