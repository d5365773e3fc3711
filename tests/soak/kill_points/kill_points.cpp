// A library the soak preloads into the game to kill it at a chosen point of
// its file writes, so that every kill lands on the same step of the same
// write, run after run. GLINTER_KILL_AT names the point:
//   write:N          SIGKILL right after the Nth write() to a game file
//   fsync:N          right after the Nth fsync() of a game file
//   rename-before:N  just before the Nth rename of a game file
//   rename-after:N   just after it
// A game file is one whose name starts with "GLINT", after a leading dot if
// any (the tables, the settings, and the temporary files the game writes
// beside them).
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

struct KillPoint {
  char kind[16] = {};
  long at = 0;
  long seen = 0;
  bool parsed = false;
};

KillPoint& Point() {
  static KillPoint point;
  if (!point.parsed) {
    point.parsed = true;
    const char* text = getenv("GLINTER_KILL_AT");
    if (text) {
      const char* colon = strchr(text, ':');
      if (colon && static_cast<size_t>(colon - text) < sizeof point.kind) {
        memcpy(point.kind, text, static_cast<size_t>(colon - text));
        point.at = strtol(colon + 1, nullptr, 10);
      }
    }
  }
  return point;
}

bool IsGameName(const char* path) {
  if (!path) return false;
  const char* base = strrchr(path, '/');
  base = base ? base + 1 : path;
  if (*base == '.') ++base;
  return strncmp(base, "GLINT", 5) == 0;
}

bool IsGameFile(int fd) {
  char link[64];
  char target[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, target, sizeof target - 1);
  if (n <= 0) return false;
  target[n] = 0;
  return IsGameName(target);
}

// Counts one step of `kind`; true when it is the one to die at.
bool Reached(const char* kind) {
  KillPoint& point = Point();
  if (strcmp(point.kind, kind) != 0) return false;
  return ++point.seen == point.at;
}

[[noreturn]] void Die() {
  kill(getpid(), SIGKILL);
  _exit(137);
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  const ssize_t n = next(fd, data, size);
  if (IsGameFile(fd) && Reached("write")) Die();
  return n;
}

int fsync(int fd) {
  static auto next = Next<int (*)(int)>("fsync");
  const int r = next(fd);
  if (IsGameFile(fd) && Reached("fsync")) Die();
  return r;
}

int rename(const char* from, const char* to) {
  static auto next = Next<int (*)(const char*, const char*)>("rename");
  const bool game = IsGameName(to);
  if (game && Reached("rename-before")) Die();
  const int r = next(from, to);
  if (game && Reached("rename-after")) Die();
  return r;
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
  static auto next =
      Next<int (*)(int, const char*, int, const char*)>("renameat");
  const bool game = IsGameName(to);
  if (game && Reached("rename-before")) Die();
  const int r = next(from_dir, from, to_dir, to);
  if (game && Reached("rename-after")) Die();
  return r;
}

}  // extern "C"
