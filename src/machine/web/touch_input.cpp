/*
 * Turns finger events into mouse and key events by comparing the current frame with the targets'
 * pictures. What the first finger became is settled when it goes down and kept in first_ until it
 * lifts, so its moves and its lift follow that choice even if the screen changes meanwhile. Wants
 * and Translate share the same picture test.
 */
#include "machine/web/touch_input.h"

#include <cstring>

#include "machine/core/machine_facts.h"

namespace pc::web {

namespace {

// Keeps the touch's own time; the fields left zeroed mean a tapped key carries no modifiers and no
// typed character.
PageInput Event(const PageInput& from, PageInput::Kind kind, int32_t a,
                int32_t b) {
  PageInput event{};
  event.t_ms = from.t_ms;
  event.kind = kind;
  event.a = a;
  event.b = b;
  return event;
}

}  // namespace

bool TouchInput::Shown(const TapTarget& target,
                       const ScreenView& screen) const {
  if (screen.mode != kModeVga || !screen.frame) return false;
  for (int row = 0; row < target.height; ++row) {
    // The picture's rows are packed at its own width, the frame's lie kScreenWidth apart. Nothing
    // is clipped, so a target must fit on the screen. With top 10 and left 5, row 2 starts at 12 *
    // 320 + 5 = 3845.
    const uint8_t* shown =
        screen.frame + (target.top + row) * kScreenWidth + target.left;
    if (std::memcmp(shown, target.picture + row * target.width,
                    static_cast<size_t>(target.width)) != 0) {
      return false;
    }
  }
  return true;
}

const TapTarget* TouchInput::TargetAt(int x, int y,
                                      const ScreenView& screen) const {
  for (const TapTarget& target : targets_) {
    // The right and bottom edges are exclusive: left 10 and width 5 cover columns 10 to 14. Where
    // targets overlap, the earlier one shown wins.
    if (x >= target.left && x < target.left + target.width && y >= target.top &&
        y < target.top + target.height && Shown(target, screen)) {
      return &target;
    }
  }
  return nullptr;
}

PageWants TouchInput::Wants(bool waits_for_keystroke,
                            const ScreenView& screen) const {
  if (!waits_for_keystroke) return kWantsClicks;
  for (const TapTarget& target : targets_) {
    if (Shown(target, screen)) return kWantsTargets;
  }
  return kWantsText;
}

void TouchInput::Translate(const PageInput& touch, bool waits_for_keystroke,
                           const ScreenView& screen,
                           std::vector<PageInput>& out) {
  const bool first = (touch.mods & kFirstTouch) != 0;
  switch (touch.kind) {
    case PageInput::kTouchStart: {
      // The driver's X is twice the pixel column.
      const TapTarget* target =
          waits_for_keystroke ? TargetAt(touch.a / kMouseXStep, touch.b, screen)
                              : nullptr;
      if (target) {
        PageInput key = Event(touch, PageInput::kKey, 0, 0);
        // Copies at most 31 characters; the zeroed last byte ends the string.
        std::strncpy(key.code, target->code, sizeof key.code - 1);
        out.push_back(key);
        // A later finger's key leaves first_ alone, so a drag in progress goes on.
        if (first) first_ = First::kKey;
      } else if (first) {
        // The move comes first so that the press lands under the finger.
        out.push_back(Event(touch, PageInput::kMove, touch.a, touch.b));
        out.push_back(Event(touch, PageInput::kPress, kLeftButton, 0));
        first_ = First::kMouse;
      }
      break;
    }
    case PageInput::kTouchMove:
      if (first && first_ == First::kMouse) {
        out.push_back(Event(touch, PageInput::kMove, touch.a, touch.b));
      }
      break;
    case PageInput::kTouchEnd:
      if (!first) break;
      if (first_ == First::kMouse) {
        out.push_back(Event(touch, PageInput::kMove, touch.a, touch.b));
        out.push_back(Event(touch, PageInput::kRelease, kLeftButton, 0));
      }
      first_ = First::kUp;
      break;
    default:
      break;
  }
}

}  // namespace pc::web
