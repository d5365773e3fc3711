/*
 * Compares a new screen with a stored copy of the last one, reports the rows to redraw, then
 * stores the new one. Both Take methods share shown_, so going from text to graphics or back marks
 * every row, and the stale copy of the other kind is not compared.
 */
#include "machine/present/screen_changes.h"

#include <algorithm>
#include <cstring>

namespace pc {

// The span stays one unbroken range: rows 5 and 100 give [5, 101), with the unchanged rows
// between. An empty span takes [a, b) over as it is, or its first = 0 would pull the range to the
// top.
void RowSpan::Widen(int a, int b) {
  if (a >= b) return;
  if (empty()) {
    first = a;
    end = b;
    return;
  }
  first = std::min(first, a);
  end = std::max(end, b);
}

GraphicsChange ScreenChanges::TakeGraphics(const ScreenView& screen) {
  GraphicsChange change;
  const bool cursor = screen.mouse_visible;
  change.mode_changed = shown_ != Shown::kGraphics;
  if (change.mode_changed || screen.generation != generation_) {
    // Another mode or palette: every row.
    change.frame = {0, kScreenHeight};
  } else {
    for (int row = 0; row < kScreenHeight; ++row) {
      const size_t at = static_cast<size_t>(row) * kScreenWidth;
      if (std::memcmp(screen.frame + at, frame_.data() + at, kScreenWidth) !=
          0) {
        change.frame.Widen(row, row + 1);
      }
    }
  }
  change.arrow_changed =
      change.mode_changed || cursor != cursor_ ||
      (cursor && (screen.mouse.x != mouse_.x || screen.mouse.y != mouse_.y));
  if (change.arrow_changed) {
    int a = 0;
    int b = 0;
    // The old place needs repainting only if an arrow was drawn there; after a mode change the
    // whole frame is redrawn anyway.
    if (cursor_ && !change.mode_changed) {
      ArrowRows(mouse_, a, b);
      change.arrow.Widen(a, b);
    }
    if (cursor) {
      ArrowRows(screen.mouse, a, b);
      change.arrow.Widen(a, b);
    }
  }
  // Rows outside the span have just compared equal, so copying the span alone keeps frame_
  // complete.
  if (!change.frame.empty()) {
    const size_t from = static_cast<size_t>(change.frame.first) * kScreenWidth;
    std::memcpy(frame_.data() + from, screen.frame + from,
                static_cast<size_t>(change.frame.end - change.frame.first) *
                    kScreenWidth);
  }
  shown_ = Shown::kGraphics;
  generation_ = screen.generation;
  cursor_ = cursor;
  mouse_ = screen.mouse;
  return change;
}

TextChange ScreenChanges::TakeText(const ScreenView& screen) {
  TextChange change;
  change.text = TextScreenOf(screen);
  change.text.blink_on = true;
  const TextScreen& text = change.text;
  change.mode_changed = shown_ != Shown::kText;
  if (change.mode_changed) {
    change.rows = {0, kTextRows};
  } else {
    for (int row = 0; row < kTextRows; ++row) {
      if (std::memcmp(text.cells[row], text_.cells[row],
                      sizeof text.cells[row]) != 0) {
        change.rows.Widen(row, row + 1);
      }
    }
    if (text.cursor_row != text_.cursor_row ||
        text.cursor_column != text_.cursor_column) {
      // Both cursor rows count: the old one to wipe it, the new one to draw it.
      change.rows.Widen(text_.cursor_row, text_.cursor_row + 1);
      change.rows.Widen(text.cursor_row, text.cursor_row + 1);
    }
    if (!SameTextPicture(text, text_)) {
      // The driver's text cursor: its old cell and its new one.
      if (text_.mouse_visible) {
        const int row = MouseTextRow(text_.mouse);
        change.rows.Widen(row, row + 1);
      }
      if (text.mouse_visible) {
        const int row = MouseTextRow(text.mouse);
        change.rows.Widen(row, row + 1);
      }
    }
    // A cursor row outside the screen is cut off here: [25, 26) with 25 rows becomes the empty
    // [25, 25).
    change.rows.first = std::clamp(change.rows.first, 0, kTextRows);
    change.rows.end = std::clamp(change.rows.end, change.rows.first, kTextRows);
  }
  text_ = text;
  shown_ = Shown::kText;
  return change;
}

}  // namespace pc
