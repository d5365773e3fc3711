// Touch play: what a finger on the canvas stands for. A tap on a picture
// that answers a key (a pad of the game screen) while the program waits
// for a keystroke is that key, exactly as if it had been typed; the first
// finger anywhere else is the mouse with its left button. Every touch
// becomes the mouse and key events of the page's own input, so the
// recording holds what it became and replays headless the same.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "machine/core/backend.h"
#include "machine/web/page_bridge.h"

namespace pc::web {

// A picture on the 320x200 screen that a tap answers with a key while the
// frame shows it, pixel for pixel.
struct TapTarget {
  int left;
  int top;
  int width;
  int height;
  // width x height palette indices, row by row from the top: what the
  // frame holds there while the target is up.
  const uint8_t* picture;
  const char* code;  // the key it answers, by its KeyboardEvent.code
};

class TouchInput {
 public:
  explicit TouchInput(std::vector<TapTarget> targets)
      : targets_(std::move(targets)) {}

  // What the program takes from the player now: keys on a target shown on
  // `screen`, any other keys (a name, a yes or no), or clicks only.
  // `waits_for_keystroke` is InputSink::WaitsForKeystroke.
  PageWants Wants(bool waits_for_keystroke, const ScreenView& screen) const;

  // Appends to `out` the mouse and key events (kMove, kPress, kRelease,
  // kKey) that the touch event `touch` (kTouchStart, kTouchMove,
  // kTouchEnd) stands for now. Fingers after the first only ever answer
  // targets; a finger whose touch became a key moves and lifts unseen.
  void Translate(const PageInput& touch, bool waits_for_keystroke,
                 const ScreenView& screen, std::vector<PageInput>& out);

 private:
  // The target shown under pixel (x, y), or null.
  const TapTarget* TargetAt(int x, int y, const ScreenView& screen) const;
  bool Shown(const TapTarget& target, const ScreenView& screen) const;

  std::vector<TapTarget> targets_;
  // What the first finger down became.
  enum class First { kUp, kKey, kMouse };
  First first_ = First::kUp;
};

}  // namespace pc::web
