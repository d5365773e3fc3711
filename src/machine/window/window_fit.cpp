/*
 * Clamps each side of the opening size to the display's free area first and to the minimum second,
 * so the minimum wins where the free area is smaller still.
 */
#include "machine/window/window_fit.h"

#include <algorithm>
#include <cstdio>

#include "machine/window/desktop_config.h"

namespace pc::window {

std::string FitWindowToDisplay(int& width, int& height, int usable_width,
                               int usable_height) {
  if (usable_width <= 0 || usable_height <= 0) return "";
  const int fitted_width =
      std::max(std::min(width, usable_width), kMinimumWindowWidth);
  const int fitted_height =
      std::max(std::min(height, usable_height), kMinimumWindowHeight);
  if (fitted_width == width && fitted_height == height) return "";
  char message[200];
  // The text is built before the assignments below, since it quotes the old size beside the fitted
  // one.
  std::snprintf(message, sizeof message,
                "glinter: the window size %dx%d does not fit the display "
                "(%dx%d free); the window opens at %dx%d\n",
                width, height, usable_width, usable_height, fitted_width,
                fitted_height);
  width = fitted_width;
  height = fitted_height;
  return message;
}

}  // namespace pc::window
