// A display that goes away under the running game (its X server or its
// Wayland compositor ended, a remote session dropped) is told as such, in
// one line of ours, rather than by a library's own words or not at all.
#pragma once

#include <SDL.h>

namespace pc::window {

// Watches the connection of `window` to its display. On X11, Xlib ends the
// process as soon as the connection breaks (status 1); from here on it
// says first, on standard error, that the display went away.
void WatchForLostDisplay(SDL_Window* window);

// True when the connection of `window` to its display is broken. SDL turns
// a broken Wayland connection into a quit, which this tells from the
// player's close.
bool DisplayLost(SDL_Window* window);

// Says on standard error that the display went away and the game ended as
// on a close (its settings are saved).
void ReportLostDisplay();

}  // namespace pc::window
