#include "machine/window/display_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>

namespace pc::window {

namespace {

bool WindowSystem(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE;
}

// Xlib calls this when the server's connection breaks, and ends the
// process when it returns (as its own handler does, with status 1): no
// call on the display can be made any more, so the session's settings
// cannot be written as at a close.
int OnXConnectionBroken(Display* display) {
  const char* name = display ? DisplayString(display) : nullptr;
  std::fprintf(stderr,
               "glinter: the display %s went away; the game ended there, and "
               "this session's settings are not saved\n",
               name && *name ? name : "");
  return 0;
}

}  // namespace

void WatchForLostDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (WindowSystem(window, info) && info.subsystem == SDL_SYSWM_X11) {
    XSetIOErrorHandler(OnXConnectionBroken);
  }
}

bool DisplayLost(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!WindowSystem(window, info) || info.subsystem != SDL_SYSWM_WAYLAND) {
    return false;
  }
  // A broken connection keeps its error (EPIPE, ECONNRESET) for good.
  return info.info.wl.display && wl_display_get_error(info.info.wl.display);
}

void ReportLostDisplay() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  std::fprintf(stderr,
               "glinter: the display %s went away; the game ended as on a "
               "close\n",
               name && *name ? name : "wayland-0");
}

}  // namespace pc::window
