#include "machine/web/web_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "machine/session_config.h"
#include "machine/web/page_bridge.h"
#include "machine/web/web_keys.h"
#include "machine/window/mouse_arrow.h"

namespace pc::web {

namespace {

constexpr int64_t kNsPerMs = 1000000;
// Waits shorter than this are spun: handing the tab to the browser and
// back costs about a millisecond and may come back later than asked.
constexpr int64_t kSpinBelowNs = 2 * kNsPerMs;

// The composer writes 0xAARRGGBB words; a canvas takes R, G, B, A bytes.
void ArgbToRgbaInPlace(uint32_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    const uint8_t rgba[4] = {static_cast<uint8_t>(p >> 16),
                             static_cast<uint8_t>(p >> 8),
                             static_cast<uint8_t>(p), 0xFF};
    std::memcpy(&pixels[i], rgba, 4);
  }
}

}  // namespace

WebBackend::WebBackend(int64_t start_epoch_seconds,
                       int64_t seconds_since_midnight, bool fm_card)
    : start_ms_(PageNowMs()),
      recording_(start_epoch_seconds, fm_card, true) {
  config_ = MachineConfigForLiveStart(start_epoch_seconds,
                                     seconds_since_midnight);
  config_.fm_card = fm_card;
  pixels_.resize(window::kTextPixelWidth * window::kTextPixelHeight);
  // The driver's arrow as a 16x16 RGBA image: black outline, white fill.
  for (int row = 0; row < window::kArrowSize; ++row) {
    for (int col = 0; col < window::kArrowSize; ++col) {
      const char c = window::kArrowShape[row][col];
      uint8_t* px = &arrow_rgba_[static_cast<size_t>((row * 16 + col) * 4)];
      const uint8_t level = c == 'o' ? 0xFF : 0x00;
      px[0] = px[1] = px[2] = level;
      px[3] = (c == 'X' || c == 'o') ? 0xFF : 0x00;
    }
  }
}

void WebBackend::Connect(InputSink* sink, const ScreenView& screen) {
  sink_ = sink;
  Present(screen);
}

int64_t WebBackend::NowNs() {
  return static_cast<int64_t>(std::llround((PageNowMs() - start_ms_) * 1e6));
}

// ---------------------------------------------------------------- input

void WebBackend::QueueFromPage(const PageInput& input) {
  // Whole microseconds, as a recording writes them, and never before an
  // earlier event, so that a replay of the recording sees the same order.
  int64_t t = static_cast<int64_t>((input.t_ms - start_ms_) * 1e6);
  t = std::max(t / 1000 * 1000, last_input_ns_);
  auto queue = [&](InputEvent::Kind kind, int a, int b) {
    const InputEvent event{kind, t, a, b};
    sink_->QueueInput(event);
    recording_.Add(event);
    input_arrived_ = true;
    last_input_ns_ = t;
  };
  switch (input.kind) {
    case PageInput::kMove:
      // The page reports the pointer at every press as well; only a
      // change is a move.
      if (input.a == moved_x_ && input.b == moved_y_) break;
      moved_x_ = input.a;
      moved_y_ = input.b;
      queue(InputEvent::Kind::kMove, input.a, input.b);
      break;
    case PageInput::kPress:
    case PageInput::kRelease: {
      const bool down = input.kind == PageInput::kPress;
      const int bit = input.a;
      // A press the page saw twice (or a release without a press) changes
      // nothing for the driver.
      if (down == ((held_buttons_ & bit) != 0)) break;
      held_buttons_ ^= bit;
      queue(down ? InputEvent::Kind::kPress : InputEvent::Kind::kRelease, bit,
            0);
      break;
    }
    case PageInput::kKey: {
      KeyModifiers mods;
      mods.shift = (input.mods & kShift) != 0;
      mods.ctrl = (input.mods & kCtrl) != 0;
      mods.alt = (input.mods & kAlt) != 0;
      mods.caps_lock = (input.mods & kCapsLock) != 0;
      mods.num_lock = (input.mods & kNumLock) != 0;
      char code[sizeof input.code + 1] = {};
      std::memcpy(code, input.code, sizeof input.code);
      if (const auto stroke = BiosKeystrokeForCode(code, mods)) {
        queue(InputEvent::Kind::kKey, stroke->scan, stroke->character);
      }
      break;
    }
    default:
      break;
  }
}

void WebBackend::CollectInput() {
  if (!sink_) return;
  PageInput batch[16];
  int n = 0;
  while ((n = TakePageInput(batch, 16)) > 0) {
    for (int i = 0; i < n; ++i) QueueFromPage(batch[i]);
  }
}

// ----------------------------------------------------------------- time

void WebBackend::Idle(int64_t deadline_ns) {
  Present(screen_);
  if (!audio_.engine()) {
    // The first wait handed the tab to the browser, which painted.
    if (idled_) audio_.Start(NowNs());
    idled_ = true;
  }
  input_arrived_ = false;
  CollectInput();
  if (input_arrived_) return;
  if (deadline_ns > NowNs()) {
    YieldUntil(start_ms_ + static_cast<double>(deadline_ns) / kNsPerMs, true);
  }
  CollectInput();
}

void WebBackend::WaitUntil(int64_t t_ns) {
  if (t_ns - NowNs() > kSpinBelowNs) {
    YieldUntil(start_ms_ + static_cast<double>(t_ns - kSpinBelowNs / 2) /
                               kNsPerMs,
               false);
  }
  while (NowNs() < t_ns) {
  }
  CollectInput();
}

// ------------------------------------------------------------- picture

void WebBackend::Present(const ScreenView& screen) {
  screen_ = screen;
  if (screen.mode == kModeVga) {
    ShowGraphics(screen);
  } else {
    ShowText(screen);
  }
}

void WebBackend::ShowGraphics(const ScreenView& screen) {
  const uint8_t* frame = screen.frame;
  const bool same = shown_anything_ && shown_graphics_ &&
                    screen.generation == shown_generation_ &&
                    std::memcmp(frame, shown_frame_.data(), kFrameBytes) == 0;
  if (!same) {
    std::memcpy(shown_frame_.data(), frame, kFrameBytes);
    shown_generation_ = screen.generation;
    // The arrow lives on a layer of its own above the picture, so the
    // canvas holds exactly the frame through the DAC.
    window::ComposeGraphics(frame, screen.dac, false, {}, pixels_.data());
    ArgbToRgbaInPlace(pixels_.data(), kFrameBytes);
    ShowPicture(reinterpret_cast<const uint8_t*>(pixels_.data()), kScreenWidth,
                kScreenHeight);
  }
  const bool cursor = screen.mouse_visible;
  const MouseState mouse = screen.mouse;
  if (!same || !shown_graphics_ || cursor != shown_cursor_ ||
      (cursor && (mouse.x != shown_mouse_.x || mouse.y != shown_mouse_.y))) {
    ShowCursor(cursor, mouse.x / kMouseXStep, mouse.y, arrow_rgba_.data());
    shown_cursor_ = cursor;
    shown_mouse_ = mouse;
  }
  shown_graphics_ = true;
  shown_anything_ = true;
}

void WebBackend::ShowText(const ScreenView& screen) {
  window::TextScreen text = window::TextScreenOf(screen);
  // The cursor stays on, as in the window: a blink would be a redraw
  // twice a second for nothing.
  text.blink_on = true;
  if (shown_anything_ && !shown_graphics_ &&
      window::SameTextPicture(text, shown_text_)) {
    return;
  }
  shown_text_ = text;
  window::ComposeText(text, pixels_.data());
  ArgbToRgbaInPlace(pixels_.data(), pixels_.size());
  ShowPicture(reinterpret_cast<const uint8_t*>(pixels_.data()),
              window::kTextPixelWidth, window::kTextPixelHeight);
  if (shown_graphics_ || !shown_anything_) {
    ShowCursor(false, 0, 0, arrow_rgba_.data());
  }
  shown_graphics_ = false;
  shown_anything_ = true;
}

// ---------------------------------------------------------------- sound

void WebBackend::RenderAudio(int16_t* out, int frames) {
  RealtimeAudio* engine = audio_.engine();
  if (!engine) {
    std::fill(out, out + frames, int16_t{0});
    return;
  }
  engine->Render(out, frames, NowNs());
  audio_rendered_ = true;
}

int64_t WebBackend::audio_latency_ns() const {
  const RealtimeAudio* engine = audio_.engine();
  return engine ? engine->latency_ns() : 0;
}

double WebBackend::AudioSampleMs(int64_t sample) const {
  const RealtimeAudio* engine = audio_.engine();
  if (!engine || !audio_rendered_) return -1.0;
  return static_cast<double>(engine->SampleTimeNs(sample)) / kNsPerMs;
}

std::string WebBackend::RecordingText() { return recording_.Text(NowNs()); }

}  // namespace pc::web
