// The update lock of a folder (dos_files.h): an flock() on the folder
// itself, where the replacements of its files land. A folder, not the
// file: a replacement puts a new file in place of the old, so a lock on
// the old one would not stop the next game, and a file that is still to
// be made has nothing to lock. The kernel drops the lock with the
// process, so a game that is killed never leaves the folder locked.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "machine/core/dos_files.h"
#include "machine/core/dos_files_internal.h"

namespace pc {

namespace files {

namespace {

// Another game holds a folder's lock only from its read to its write of
// a table, a matter of milliseconds; one that holds it this long is
// stopped, and the player's game is not to freeze for it.
int g_lock_wait_ms = 10'000;
constexpr long kLockRetryNs = 2'000'000;

struct HeldLock {
  dev_t device;
  ino_t inode;
  int fd;  // -1: given up on, after the bound
};

std::vector<HeldLock>& Held() {
  static std::vector<HeldLock> held;
  return held;
}

UpdateStepHook g_update_hook = nullptr;

double MsSince(const timespec& start) {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec - start.tv_sec) * 1e3 +
         static_cast<double>(now.tv_nsec - start.tv_nsec) / 1e6;
}

enum class Wait { kLocked, kTimedOut, kFailed };

// Waits for the lock of the open folder `fd`, at most the bound.
Wait WaitForLock(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Wait::kLocked;
  if (errno != EWOULDBLOCK) return Wait::kFailed;
  PassUpdateStep(UpdateStep::kWaitingForLock);
  timespec start{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  while (MsSince(start) < g_lock_wait_ms) {
    const timespec pause{0, kLockRetryNs};
    ::nanosleep(&pause, nullptr);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Wait::kLocked;
    if (errno != EWOULDBLOCK) return Wait::kFailed;
  }
  return Wait::kTimedOut;
}

}  // namespace

void PassUpdateStep(UpdateStep step) {
  if (g_update_hook) g_update_hook(step);
}

void HoldUpdateLock(const std::string& folder, const char* name) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return;
  for (const HeldLock& lock : Held()) {
    if (lock.device == info.st_dev && lock.inode == info.st_ino) return;
  }
  // A folder this user may not list cannot be opened to be locked; its
  // files are then updated as they were before there was a lock.
  int fd =
      ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  const Wait wait = ::fstat(fd, &opened) == 0 ? WaitForLock(fd) : Wait::kFailed;
  if (wait == Wait::kFailed) {
    ::close(fd);
    return;
  }
  if (wait == Wait::kTimedOut) {
    char text[128];
    std::snprintf(text, sizeof text,
                  "another game has kept its folder locked for %g seconds; "
                  "it is updated without waiting any longer",
                  g_lock_wait_ms / 1000.0);
    TellAboutFile(name, text);
    // Counted as held until the update ends, so that its write does not
    // wait a second time.
    ::close(fd);
    fd = -1;
  }
  Held().push_back({opened.st_dev, opened.st_ino, fd});
  PassUpdateStep(UpdateStep::kLocked);
}

bool HoldsUpdateLock(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return false;
  for (const HeldLock& lock : Held()) {
    if (lock.device == info.st_dev && lock.inode == info.st_ino) return true;
  }
  return false;
}

bool HoldsAnyUpdateLock() { return !Held().empty(); }

void ReleaseUpdateLocks() {
  if (Held().empty()) return;
  for (const HeldLock& lock : Held()) {
    if (lock.fd >= 0) ::close(lock.fd);  // drops the flock
  }
  Held().clear();
  PassUpdateStep(UpdateStep::kReleased);
}

}  // namespace files

void SetUpdateStepHookForTesting(UpdateStepHook hook) {
  files::g_update_hook = hook;
}

void SetUpdateLockWaitForTesting(int ms) { files::g_lock_wait_ms = ms; }

}  // namespace pc
