// A remembered window size against the display it opens on.
#pragma once

#include <string>

namespace pc::window {

// Cuts `width` x `height` (the size the window is to open at) to the
// display's usable area, `usable_width` x `usable_height`, never below the
// smallest window: a size remembered on a larger monitor, or written by
// hand past any display, would open no window at all or one the player
// cannot reach. Returns the one-line message (ending in a newline) to
// print when it had to, else an empty string. (The window opens with
// standard error muted: the caller prints it after.)
std::string FitWindowToDisplay(int& width, int& height, int usable_width,
                               int usable_height);

}  // namespace pc::window
