// The click of the main menu, the options screen and the instructions
// pager: a press of the left button alone (the button state exactly 1),
// taken only when it lands inside the frame that holds the screen's
// buttons. Everything here busy-polls the mouse driver; nothing times out.
#pragma once

#include <optional>

#include "gfx/hit_areas.h"
#include "platform/platform.h"

// A click's place in mouse units.
struct ClickPoint {
  int x, y;
};

// Returns once the left button alone is down.
inline void WaitLeftPress() {
  while (MButton() != 1) {
  }
}

// Returns once the button state is anything but the left button alone.
inline void WaitLeftRelease() {
  while (MButton() == 1) {
  }
}

// When a click's Y is read.
enum class ReadY {
  kAtPress,       // the menu: Y at the press, the release left to the caller
  kAfterRelease,  // the options and the pager: X at the press, Y after the
                  // release, so a press dragged elsewhere acts where it was
                  // let go, in the column where it was pressed
};

// Waits for one press and reads X at once; with kAfterRelease it then
// waits for the release. Returns the point when it lies inside `frame`, or
// nothing (Y is not read when X already lies outside). Called in a loop by
// the screens until a click lands on a button.
inline std::optional<ClickPoint> ClickInFrame(const HitArea& frame,
                                              ReadY when) {
  WaitLeftPress();
  const int x = XButton();
  if (when == ReadY::kAfterRelease) WaitLeftRelease();
  if (x < frame.x1 || x > frame.x2) return std::nullopt;
  const int y = YButton();
  if (y < frame.y1 || y > frame.y2) return std::nullopt;
  return ClickPoint{x, y};
}
