/*
 * Wraps JavaScript functions, defined through Emscripten's macros, in plain C++ ones that turn
 * flags into ints and pass pointers as addresses in the WebAssembly heap. Input is pulled from the
 * page's queue one event at a time, while pictures, the arrow and status are pushed to the page.
 * The two yields suspend the C++ stack until the page's promise settles; the other calls run to
 * completion at once.
 */
#include "machine/web/page_bridge.h"

#include <emscripten.h>

// The page's side of each call lives in web/page.js (Module.glinterPage);
// the queue of input events is Module.glinterInput.

// clang-format off
EM_JS(double, glinter_page_now_ms, (), {
  return performance.now();
});

// Moves the oldest queued event into the fields at the given addresses;
// 0 when the queue is empty.
EM_JS(int, glinter_page_next_input, (double* t_ms, int32_t* kind, int32_t* a, int32_t* b, int32_t* mods, int32_t* typed, char* code, int code_size), {
  const e = Module.glinterInput.shift();
  if (!e) return 0;
  HEAPF64[t_ms >> 3] = e.t;
  HEAP32[kind >> 2] = e.kind;
  HEAP32[a >> 2] = e.a | 0;
  HEAP32[b >> 2] = e.b | 0;
  HEAP32[mods >> 2] = e.mods | 0;
  HEAP32[typed >> 2] = e.typed | 0;
  stringToUTF8(e.code || "", code, code_size);
  return 1;
});

EM_ASYNC_JS(void, glinter_page_yield_until, (double until_ms, int wake_on_input), {
  await Module.glinterPage.yieldUntil(until_ms, wake_on_input !== 0);
});

EM_ASYNC_JS(void, glinter_page_yield_for_paint, (), {
  await Module.glinterPage.yieldForPaint();
});

EM_JS(void, glinter_page_feed_audio, (), {
  Module.glinterPage.feedAudio();
});

// The page gets a view of the program's memory, not a copy, so the pixels change as soon as the
// caller reuses its buffer. A 320x200 picture spans 320 * 200 * 4 = 256000 bytes.
EM_JS(void, glinter_page_show_picture, (const uint8_t* rgba, int width, int height), {
  Module.glinterPage.showPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

// The view covers 1024 bytes whatever the flag says, so a call that hides the arrow passes the
// image too.
EM_JS(void, glinter_page_show_cursor, (int visible, int x, int y, const uint8_t* arrow), {
  Module.glinterPage.showCursor(visible !== 0, x, y, HEAPU8.subarray(arrow, arrow + 16 * 16 * 4));
});

EM_JS(void, glinter_page_show_wants, (int wants), {
  Module.glinterPage.showWants(wants);
});

EM_JS(void, glinter_page_program_end, (int status, const char* trace_path), {
  Module.glinterPage.programEnded(status, UTF8ToString(trace_path));
});
// clang-format on

namespace pc::web {

double PageNowMs() { return glinter_page_now_ms(); }

int TakePageInput(PageInput* out, int max) {
  int n = 0;
  // A successful call removes its event from the queue, so the limit is checked before asking.
  // With 20 events queued and a max of 16, the first call returns 16 and the next 4.
  while (n < max) {
    PageInput& e = out[n];
    if (!glinter_page_next_input(&e.t_ms, &e.kind, &e.a, &e.b, &e.mods,
                                 &e.typed, e.code,
                                 static_cast<int>(sizeof e.code))) {
      break;
    }
    ++n;
  }
  return n;
}

void YieldUntil(double until_ms, bool wake_on_input) {
  glinter_page_yield_until(until_ms, wake_on_input ? 1 : 0);
}

void YieldForPaint() { glinter_page_yield_for_paint(); }

void FeedAudio() { glinter_page_feed_audio(); }

void ShowPicture(const uint8_t* rgba, int width, int height) {
  glinter_page_show_picture(rgba, width, height);
}

void ShowCursor(bool visible, int x, int y, const uint8_t* arrow_rgba) {
  glinter_page_show_cursor(visible ? 1 : 0, x, y, arrow_rgba);
}

void ShowWants(PageWants wants) { glinter_page_show_wants(wants); }

void ReportProgramEnd(int status, const char* trace_path) {
  glinter_page_program_end(status, trace_path);
}

}  // namespace pc::web
