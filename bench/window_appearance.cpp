// Start-up as a player sees it, from outside the process: launches the
// command after "--", finds its top-level window by name on the X display,
// and reads the window's pixels every few milliseconds until the time
// limit. Prints, in ms after the launch:
//   - when the window was first shown on the display;
//   - when its first non-black pixel appeared (the first text);
//   - when the picture last changed before it stayed the same for the
//     rest of the limit (the start-up's last line, its click prompt).
// Each also as a figure for scripts/bench.sh, "window_appearance.<...>",
// unavailable when it was not seen within the limit.
// usage: bench_window_appearance NAME LIMIT_MS -- COMMAND [ARG]...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "figures.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start)
      .count();
}

bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) &&
         attributes.map_state == IsViewable &&
         attributes.c_class == InputOutput;
}

// The first shown window under `parent` (depth first) whose name is
// `name`. SDL also makes short-lived windows of the same name while it
// sets up; they are never shown.
Window FindNamed(Display* display, Window parent, const char* name) {
  char* window_name = nullptr;
  if (XFetchName(display, parent, &window_name) && window_name) {
    const bool match = std::strcmp(window_name, name) == 0;
    XFree(window_name);
    if (match && Viewable(display, parent)) return parent;
  }
  Window root_return, parent_return;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root_return, &parent_return, &children,
                  &count)) {
    return 0;
  }
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    found = FindNamed(display, children[i], name);
  }
  if (children) XFree(children);
  return found;
}

// A window that is gone or unmapped makes XGetImage fail: count it as
// "no picture" instead of ending the program.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

struct Picture {
  bool read = false;
  bool any_lit = false;
  uint64_t hash = 0;
};

Picture ReadPicture(Display* display, Window window) {
  Picture picture;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) ||
      attributes.map_state != IsViewable) {
    return picture;
  }
  XImage* image =
      XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return picture;
  picture.read = true;
  // The raw rows, padding bytes left out; a 24-bit visual's fourth byte
  // is unused and left out too.
  uint64_t hash = 1469598103934665603ull;
  const int bytes_per_pixel = image->bits_per_pixel / 8;
  const int colour_bytes = std::min(bytes_per_pixel, 3);
  for (int y = 0; y < image->height; ++y) {
    const auto* row = reinterpret_cast<const unsigned char*>(
        image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line);
    for (int x = 0; x < image->width; ++x) {
      for (int b = 0; b < colour_bytes; ++b) {
        const unsigned char byte = row[x * bytes_per_pixel + b];
        if (byte != 0) picture.any_lit = true;
        hash = (hash ^ byte) * 1099511628211ull;
      }
    }
  }
  picture.hash = hash;
  XDestroyImage(image);
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(
        stderr, "usage: bench_window_appearance NAME LIMIT_MS -- COMMAND...\n");
    return 2;
  }
  const char* name = argv[1];
  const double limit_ms = std::atof(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "bench_window_appearance: no X display\n");
    for (const char* figure : {"window_shown", "first_text", "settled"}) {
      bench::Unavailable(std::string("window_appearance.") + figure, "ms");
    }
    return 1;
  }
  XSetErrorHandler(IgnoreXError);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[4], argv + 4);
    _exit(127);
  }

  Window window = 0;
  double appeared = -1, first_lit = -1, last_change = -1;
  uint64_t last_hash = 0;
  bool have_picture = false;
  while (MsSince(start) < limit_ms) {
    if (waitpid(child, nullptr, WNOHANG) == child) break;
    const double now = MsSince(start);
    if (!window) window = FindNamed(display, DefaultRootWindow(display), name);
    if (window) {
      const Picture picture = ReadPicture(display, window);
      if (picture.read) {
        if (appeared < 0) appeared = now;
        if (picture.any_lit && first_lit < 0) first_lit = now;
        if (!have_picture || picture.hash != last_hash) last_change = now;
        have_picture = true;
        last_hash = picture.hash;
      } else {
        window = 0;  // gone: look for it again
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  std::printf("window on the display: %.0f ms after launch\n", appeared);
  std::printf("first text on screen: %.0f ms after launch\n", first_lit);
  std::printf("picture settled: %.0f ms after launch\n", last_change);
  const struct {
    const char* name;
    double ms;
  } figures[] = {{"window_shown", appeared},
                 {"first_text", first_lit},
                 {"settled", last_change}};
  for (const auto& figure : figures) {
    const std::string key = std::string("window_appearance.") + figure.name;
    if (figure.ms < 0) {
      bench::Unavailable(key, "ms");
    } else {
      bench::Figure(key, figure.ms, "ms");
    }
  }
  return appeared >= 0 && first_lit >= 0 ? 0 : 1;
}
