// What changed on screen since the last picture shown: the one record of
// the picture on display that the window and the browser keep, so that
// each redraws only the rows that changed, and nothing when nothing did.
#pragma once

#include <array>
#include <cstdint>

#include "machine/core/backend.h"
#include "machine/core/machine_facts.h"
#include "machine/present/screen_composer.h"

namespace pc {

// Rows [first, end) of a picture; empty when first >= end.
struct RowSpan {
  int first = 0;
  int end = 0;
  bool empty() const { return first >= end; }
  // Grows the span to cover [a, b) too.
  void Widen(int a, int b);
};

// The change from the picture last taken to a mode 13h screen.
struct GraphicsChange {
  // Frame rows whose pixels or colours differ: every row after a mode or
  // palette change, or when nothing was shown before.
  RowSpan frame;
  // The driver's arrow was shown, hidden or moved; `arrow` covers the rows
  // of its old place and of its new one.
  bool arrow_changed = false;
  RowSpan arrow;
  bool mode_changed = false;  // the last picture was not mode 13h
};

// The change to a text screen.
struct TextChange {
  // Text rows that look different (cells, the hardware cursor, the
  // driver's text cursor): every row after a mode change.
  RowSpan rows;
  bool mode_changed = false;  // the last picture was not text
  // The text screen to draw, its cursor held on (see TakeText).
  TextScreen text;
};

class ScreenChanges {
 public:
  // Compares `screen` (mode 13h) with the picture last taken, then takes
  // it as the one shown.
  GraphicsChange TakeGraphics(const ScreenView& screen);
  // The same for a text screen. The hardware cursor is held on rather
  // than blinking as on the VGA: every blink would be a redraw, which a
  // software renderer (or a canvas upload) pays for in CPU.
  TextChange TakeText(const ScreenView& screen);
  // Nothing is shown any more (the window lost its textures): the next
  // picture is all new.
  void Forget() { shown_ = Shown::kNothing; }

 private:
  enum class Shown { kNothing, kGraphics, kText };
  Shown shown_ = Shown::kNothing;
  bool cursor_ = false;
  MouseState mouse_{};
  uint64_t generation_ = 0;
  std::array<uint8_t, kFrameBytes> frame_{};
  TextScreen text_{};
};

}  // namespace pc
