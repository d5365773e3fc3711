// What a finger on the canvas becomes: a pad's key while the game waits
// for a colour with the pads shown, the mouse anywhere else.
#include "machine/web/touch_input.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/screen_layout.h"
#include "machine/core/machine_facts.h"
#include "program/game_pad_targets.h"

namespace pc::web {
namespace {

// The game screen at rest: the four dark pads in their places on an
// otherwise blank frame.
struct GameScreen {
  // Zero-filled, one byte a pixel, so every pixel outside the pads stays 0.
  std::array<uint8_t, kFrameBytes> frame{};
  ScreenView view;
  GameScreen() {
    // The pads are drawn from the same GamePadTargets() list that the tests hand to TouchInput, so
    // the picture on the screen and the picture looked for cannot drift apart.
    for (const TapTarget& pad : GamePadTargets()) {
      for (int row = 0; row < pad.height; ++row) {
        // The two strides differ: a pad's picture is packed at its own width, while the frame
        // advances a whole screen width for each row.
        std::memcpy(frame.data() + (pad.top + row) * kScreenWidth + pad.left,
                    pad.picture + row * pad.width,
                    static_cast<size_t>(pad.width));
      }
    }
    view.mode = kModeVga;
    // The view points into this object's own array. Later drawing, such as CoverPads(), therefore
    // shows through it at once, but a copied GameScreen would still look at the original's frame.
    view.frame = frame.data();
  }
  // A picture over the middle of the pads, as the prompts and the name
  // entry draw it.
  void CoverPads() {
    const layout::PixelBox strip = layout::kPromptStrip;
    // bottom() is the strip's last row, not one past it, hence the <=.
    for (int row = strip.top; row <= strip.bottom(); ++row) {
      std::memset(frame.data() + row * kScreenWidth + strip.left, 7,
                  static_cast<size_t>(strip.width));
    }
  }
};

// `pixel_x` is a screen column, scaled here to mouse units, while `y` passes unchanged: column 128
// is sent as 256. The expected texts below therefore show doubled x values. `first` marks the
// finger that may act as the mouse.
PageInput Touch(PageInput::Kind kind, int pixel_x, int y, bool first = true) {
  PageInput touch{};
  touch.t_ms = 1000;
  touch.kind = kind;
  touch.a = pixel_x * kMouseXStep;
  touch.b = y;
  touch.mods = first ? kFirstTouch : 0;
  return touch;
}

// The events as text: "key Digit2", "move 200 69", "press 1".
std::string Described(const std::vector<PageInput>& events) {
  std::string text;
  for (const PageInput& e : events) {
    // An empty list gives an empty text, which is how the cases below say that a touch produced
    // nothing.
    if (!text.empty()) text += ", ";
    switch (e.kind) {
      case PageInput::kKey:
        text += std::string("key ") + e.code;
        break;
      case PageInput::kMove:
        text += "move " + std::to_string(e.a) + " " + std::to_string(e.b);
        break;
      case PageInput::kPress:
        text += "press " + std::to_string(e.a);
        break;
      case PageInput::kRelease:
        text += "release " + std::to_string(e.a);
        break;
      default:
        // A kind that no test expects still leaves a mark, so it fails the comparison instead of
        // vanishing.
        text += "?";
    }
  }
  return text;
}

// The middle row of the pads, and the middle column of each.
constexpr int kPadRow = layout::kGamePadTop + layout::kPadSide / 2;
int PadMiddle(int pad) {
  return layout::kPadColumns[pad] + layout::kPadSide / 2;
}

TEST(TouchInput, ATapOnAShownPadWhileTheGameWaitsForAKeyIsThatKey) {
  struct Case {
    const char* what;
    int x, y;
    bool waits_for_keystroke;
    bool pads_covered;
    const char* start;  // what the touch start becomes
    const char* end;    // and its end
  };
  // The last column inside the blue pad, 89. The next one, 90, is the first outside and must come
  // out as mouse x 180, which pins the pad's edge to the pixel.
  const int blue_right = layout::kPadColumns[0] + layout::kPadSide - 1;
  const Case cases[] = {
      {"blue", PadMiddle(0), kPadRow, true, false, "key Digit1", ""},
      {"red", PadMiddle(1), kPadRow, true, false, "key Digit2", ""},
      {"yellow", PadMiddle(2), kPadRow, true, false, "key Digit3", ""},
      {"green", PadMiddle(3), kPadRow, true, false, "key Digit4", ""},
      {"the blue pad's top right corner", blue_right, layout::kGamePadTop, true,
       false, "key Digit1", ""},
      {"just right of the blue pad", blue_right + 1, layout::kGamePadTop, true,
       false, "move 180 49, press 1", "move 180 49, release 1"},
      {"the red pad during the playback (no key read)", PadMiddle(1), kPadRow,
       false, false, "move 256 69, press 1", "move 256 69, release 1"},
      {"the red pad under the name entry", PadMiddle(1), 50, true, true,
       "move 256 50, press 1", "move 256 50, release 1"},
  };
  for (const Case& c : cases) {
    GameScreen screen;
    if (c.pads_covered) screen.CoverPads();
    // A new translator for each case, so no finger held in one case can affect the next.
    TouchInput touch(GamePadTargets());
    std::vector<PageInput> start, end;
    touch.Translate(Touch(PageInput::kTouchStart, c.x, c.y),
                    c.waits_for_keystroke, screen.view, start);
    // The end is kept in its own list: a touch that became a key must add nothing here, while a
    // mouse touch repeats its position and then releases the button.
    touch.Translate(Touch(PageInput::kTouchEnd, c.x, c.y),
                    c.waits_for_keystroke, screen.view, end);
    EXPECT_EQ(Described(start), c.start) << c.what;
    EXPECT_EQ(Described(end), c.end) << c.what;
  }
}

TEST(TouchInput, AFingerThatBecameAKeyMovesAndLiftsUnseen) {
  GameScreen screen;
  TouchInput touch(GamePadTargets());
  std::vector<PageInput> out;
  // One list gathers all three steps, so the single key expected at the end also proves that the
  // move and the lift added nothing.
  touch.Translate(Touch(PageInput::kTouchStart, PadMiddle(2), kPadRow), true,
                  screen.view, out);
  // The game lit the pad and now plays its echo: no key is read.
  touch.Translate(Touch(PageInput::kTouchMove, 10, 10), false, screen.view,
                  out);
  // With no key being read, a new touch here would become the mouse. This one stays silent because
  // its start was already used as a key, so no release appears without a press.
  touch.Translate(Touch(PageInput::kTouchEnd, 10, 10), false, screen.view, out);
  EXPECT_EQ(Described(out), "key Digit3");
}

TEST(TouchInput, FingersAfterTheFirstOnlyAnswerPads) {
  GameScreen screen;
  TouchInput touch(GamePadTargets());
  std::vector<PageInput> out;
  // The first finger misses the pads and holds the mouse button down through the steps that
  // follow.
  touch.Translate(Touch(PageInput::kTouchStart, 5, 5), true, screen.view, out);
  touch.Translate(Touch(PageInput::kTouchStart, PadMiddle(3), kPadRow, false),
                  true, screen.view, out);
  // Neither the first finger nor on a pad: its start and its end both vanish, so it cannot release
  // the button the first finger holds.
  touch.Translate(Touch(PageInput::kTouchStart, 300, 190, false), true,
                  screen.view, out);
  touch.Translate(Touch(PageInput::kTouchEnd, 300, 190, false), true,
                  screen.view, out);
  // The first finger still drags the mouse after the others have come and gone. Its lift gives the
  // position again before the release, hence "move 12 6" twice.
  touch.Translate(Touch(PageInput::kTouchMove, 6, 6), true, screen.view, out);
  touch.Translate(Touch(PageInput::kTouchEnd, 6, 6), true, screen.view, out);
  EXPECT_EQ(Described(out),
            "move 10 5, press 1, key Digit4, move 12 6, move 12 6, release 1");
}

TEST(TouchInput, SaysWhatTheProgramTakesNow) {
  GameScreen screen;
  // Const, since asking what is wanted must not alter the tracking of fingers.
  const TouchInput touch(GamePadTargets());
  EXPECT_EQ(touch.Wants(false, screen.view), kWantsClicks);
  EXPECT_EQ(touch.Wants(true, screen.view), kWantsTargets);
  // The program still waits for a key, but the pads' pictures no longer match the frame, so the
  // answer turns from targets to text.
  screen.CoverPads();
  EXPECT_EQ(touch.Wants(true, screen.view), kWantsText);
  screen.view.mode = kModeText;
  EXPECT_EQ(touch.Wants(false, screen.view), kWantsClicks);
}

}  // namespace
}  // namespace pc::web
