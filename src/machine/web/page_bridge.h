// The calls between the program and its page. The page (web/page.js) owns
// the canvas, the input listeners, Web Audio and browser storage; the
// program reaches them only through these functions.
#pragma once

#include <cstdint>

namespace pc::web {

// The codes below are the page's too: the build writes them into
// page_codes.js (web/page_codes.cpp), which the page's input queues
// events with.

// One input event as the page's listeners queued it.
struct PageInput {
  enum Kind : int32_t {
    kMove = 0,
    kPress = 1,
    kRelease = 2,
    kKey = 3,
    // A finger on the canvas (touch_input.h says what it becomes).
    kTouchStart = 4,
    kTouchMove = 5,
    kTouchEnd = 6,
    kPadButton = 7,  // a gamepad's button went down or up
    kPadAxis = 8,    // a gamepad's stick moved
  };
  double t_ms;  // performance.now() when the browser delivered it
  int32_t kind;
  // move, touch: driver X; press/release: a PageButton; pad button: a
  // PadButton (gamepad/pad_controls.h); pad axis: a PadAxis
  int32_t a;
  // move, touch: driver Y; pad button: 1 down, 0 up; pad axis:
  // -32767..32767
  int32_t b;
  // key: kShift | kCtrl | kAlt | kCapsLock | kNumLock; touch: kFirstTouch
  int32_t mods;
  int32_t typed;  // key: the code point of a one-character
                  // KeyboardEvent.key, 0 for a named key ("Dead", "Enter")
  char code[32];  // key: KeyboardEvent.code, NUL-terminated
};
// The mouse driver's button bits.
enum PageButton : int32_t {
  kLeftButton = 1,
  kRightButton = 2,
  kMiddleButton = 4
};
enum PageModifier : int32_t {
  kShift = 1,
  kCtrl = 2,
  kAlt = 4,
  kCapsLock = 8,
  kNumLock = 16
};

// A touch event's finger: the first one down (the others only ever
// answer targets).
enum PageTouch : int32_t { kFirstTouch = 1 };

// What the program takes from the player now, for the page to offer the
// right input: clicks only, keys that the targets on the screen answer
// (the pads), or keys typed as text (a name), for which the page brings
// up a text field of its own.
enum PageWants : int32_t {
  kWantsClicks = 0,
  kWantsTargets = 1,
  kWantsText = 2
};

// The page's clock (performance.now()), in milliseconds.
double PageNowMs();

// Moves up to `max` queued events, oldest first, into `out`; returns how
// many. Never waits.
int TakePageInput(PageInput* out, int max);

// Hands control to the browser until performance.now() reaches
// `until_ms`, or sooner when `wake_on_input` and an input event arrives.
// The program's stack is kept meanwhile (Asyncify); the browser draws,
// plays sound and delivers events.
void YieldUntil(double until_ms, bool wake_on_input);

// Hands control to the browser until it has drawn its next frame (about
// one display refresh; at once in a hidden tab, which draws none), so
// that the picture last shown is seen while the program computes on.
void YieldForPaint();

// Lets the page top up the sound queued ahead of its audio thread (it
// renders what is missing through the program's audio callback), as the
// program passes through its waits and polls: while the program computes,
// the page's own handlers wait.
void FeedAudio();

// Shows `width` x `height` RGBA pixels as the picture (320x200 graphics
// or the 640x400 text screen).
void ShowPicture(const uint8_t* rgba, int width, int height);

// Shows the mouse driver's arrow with its tip at pixel (x, y) of the
// 320x200 picture, or hides it. `arrow_rgba` is its 16x16 image.
void ShowCursor(bool visible, int x, int y, const uint8_t* arrow_rgba);

// Tells the page what the program takes from the player now; called when
// that changes, as the program begins to wait.
void ShowWants(PageWants wants);

// The program has ended with `status`; in a replay the trace is in the
// file `trace_path` (empty when there is none).
void ReportProgramEnd(int status, const char* trace_path);

}  // namespace pc::web
