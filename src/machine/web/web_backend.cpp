#include "machine/web/web_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "machine/replay/session_config.h"
#include "machine/web/page_bridge.h"
#include "machine/web/web_keys.h"

namespace pc::web {

namespace {

constexpr int64_t kNsPerMs = 1000000;
// Waits shorter than this are spun: handing the tab to the browser and
// back costs about a millisecond and may come back later than asked.
constexpr int64_t kSpinBelowNs = 2 * kNsPerMs;
// A wait ends this long before the page's clock reaches its moment: the
// browser's timers come back late by a millisecond or more (several on a
// busy machine), and the sound the program makes at the wait's end must be
// with the mixer before its samples are rendered (the engine's fixed delay
// is two 128-frame chunks, 5.3 ms). The machine's time then leads the
// page's clock by at most this much; the sound keeps its place on the
// page's clock.
constexpr int64_t kWakeAheadNs = 4 * kNsPerMs;
// A picture presented waits at most this long for the browser to draw it
// while the program computes without a wait (one refresh at 60 Hz).
constexpr double kPictureWaitsAtMostMs = 1000.0 / 60;
// While the program runs, it lets the page top up the sound queued for
// its audio thread this often (a 128-frame chunk lasts 2.7 ms).
constexpr double kFeedAudioEveryMs = 1;
// While a gamepad moves the arrow, a wait for the player wakes this often
// to move it on.
constexpr double kArrowStepMs = 8;

// The composer writes 0xAARRGGBB words; a canvas takes R, G, B, A bytes.
void ArgbToRgbaInPlace(uint32_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    const uint8_t rgba[4] = {
        static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
        static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)};
    std::memcpy(&pixels[i], rgba, 4);
  }
}

}  // namespace

WebBackend::WebBackend(int64_t start_epoch_seconds,
                       int64_t seconds_since_midnight, bool fm_card,
                       std::vector<TapTarget> tap_targets)
    : touch_(std::move(tap_targets)),
      recording_(start_epoch_seconds, fm_card, true) {
  config_ =
      MachineConfigForLiveStart(start_epoch_seconds, seconds_since_midnight);
  config_.fm_card = fm_card;
  pixels_.resize(kTextPixelWidth * kTextPixelHeight);
  // The driver's arrow as a 16x16 RGBA image: black outline, white fill,
  // see-through elsewhere.
  PaintArrow(arrow_.data(), kArrowSize, kArrowSize, 0, 0, 0, kArrowSize);
  ArgbToRgbaInPlace(arrow_.data(), arrow_.size());
}

void WebBackend::Connect(InputSink* sink, const ScreenView& screen) {
  sink_ = sink;
  timeline_.StartNow();
  Present(screen);
}

void WebBackend::ShowPending() {
  if (!picture_pending_) return;
  picture_pending_ = false;
  if (screen_.mode == kModeVga) {
    ShowGraphics(screen_);
  } else {
    ShowText(screen_);
  }
}

int64_t WebBackend::PageClock::HostNs() const {
  return static_cast<int64_t>(std::llround((PageNowMs() - start_ms_) * 1e6));
}

int64_t WebBackend::NowNs() { return timeline_.now_ns(); }

// ---------------------------------------------------------------- input

// What the gamepad becomes, queued as the pointer's and the keys' are.
class WebBackend::PadOutput final : public GamepadInput::Output {
 public:
  explicit PadOutput(WebBackend& backend) : b_(backend) {}
  void Move(int x, int y) override {
    if (x == b_.moved_x_ && y == b_.moved_y_) return;
    b_.moved_x_ = x;
    b_.moved_y_ = y;
    b_.Queue(InputEvent::Kind::kMove, x, y);
  }
  void LeftButton(bool down) override {
    if (down == ((b_.held_buttons_ & kLeftButton) != 0)) return;
    b_.held_buttons_ ^= kLeftButton;
    b_.Queue(down ? InputEvent::Kind::kPress : InputEvent::Kind::kRelease,
             kLeftButton, 0);
  }
  void Key(int scan, int character) override {
    b_.Queue(InputEvent::Kind::kKey, scan, character);
  }

 private:
  WebBackend& b_;
};

void WebBackend::Queue(InputEvent::Kind kind, int a, int b) {
  // Stamped on the paced clock as the program takes it in: after the
  // machine's time, in whole microseconds (as a recording writes them),
  // never before an earlier event.
  const int64_t t = timeline_.StampForInput();
  const InputEvent event{kind, t, a, b};
  sink_->QueueInput(event);
  recording_.Add(event);
  last_input_ns_ = t;
}

void WebBackend::QueueFromPage(const PageInput& input) {
  auto queue = [&](InputEvent::Kind kind, int a, int b) { Queue(kind, a, b); };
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
      const char32_t typed = static_cast<char32_t>(std::max(input.typed, 0));
      if (const auto stroke = BiosKeystrokeForKey(code, typed, mods)) {
        queue(InputEvent::Kind::kKey, stroke->scan, stroke->character);
        gamepad_.KeyboardKey(stroke->scan);
      }
      break;
    }
    case PageInput::kPadButton:
    case PageInput::kPadAxis: {
      // The arrow moved so far first, at the pace it was held.
      StepPadArrow(input.t_ms);
      gamepad_.Observe(screen_);
      PadOutput out(*this);
      if (input.kind == PageInput::kPadButton) {
        gamepad_.Button(static_cast<PadButton>(input.a), input.b != 0, out);
      } else {
        gamepad_.Axis(static_cast<PadAxis>(input.a), input.b / 32767.0, out);
      }
      break;
    }
    case PageInput::kTouchStart:
    case PageInput::kTouchMove:
    case PageInput::kTouchEnd:
      QueueTouch(input);
      break;
    default:
      break;
  }
}

void WebBackend::QueueTouch(const PageInput& touch) {
  from_touch_.clear();
  touch_.Translate(touch, sink_->WaitsForKeystroke(), screen_, from_touch_);
  for (const PageInput& event : from_touch_) QueueFromPage(event);
}

void WebBackend::ShowWantsIfChanged() {
  const PageWants wants = touch_.Wants(sink_->WaitsForKeystroke(), screen_);
  if (wants == wants_shown_) return;
  wants_shown_ = wants;
  ShowWants(wants);
}

void WebBackend::StepPadArrow(double now_ms) {
  const double elapsed_ms = std::max(0.0, now_ms - pad_stepped_ms_);
  pad_stepped_ms_ = std::max(pad_stepped_ms_, now_ms);
  if (!gamepad_.moving_arrow()) return;
  gamepad_.Observe(screen_);
  PadOutput out(*this);
  gamepad_.Advance(static_cast<int64_t>(elapsed_ms * kNsPerMs), out);
}

void WebBackend::CollectInput() {
  if (!sink_) return;
  PageInput batch[16];
  int n = 0;
  while ((n = TakePageInput(batch, 16)) > 0) {
    for (int i = 0; i < n; ++i) QueueFromPage(batch[i]);
  }
  if (gamepad_.moving_arrow()) StepPadArrow(PageNowMs());
  FeedAudioIfDue();
}

void WebBackend::FeedAudioIfDue() {
  if (!audio_rendered_) return;
  const double now_ms = PageNowMs();
  if (now_ms - fed_audio_ms_ < kFeedAudioEveryMs) return;
  fed_audio_ms_ = now_ms;
  FeedAudio();
}

// ----------------------------------------------------------------- time

template <typename Target>
void WebBackend::PaceTo(const Target& target, bool for_player) {
  for (;;) {
    CollectInput();
    const int64_t remaining = timeline_.PacedNsUntil(target()) - kWakeAheadNs;
    if (remaining <= 0) return;
    if (for_player) {
      double until_ms = PageNowMs() + static_cast<double>(remaining) / kNsPerMs;
      // A gamepad moving the arrow moves it on about every display refresh.
      if (gamepad_.moving_arrow()) {
        until_ms = std::min(until_ms, PageNowMs() + kArrowStepMs);
      }
      YieldUntil(until_ms, true);
    } else if (remaining > kSpinBelowNs) {
      ShowPending();
      YieldUntil(
          PageNowMs() +
              static_cast<double>(remaining - kSpinBelowNs / 2) / kNsPerMs,
          false);
    }
    // The last of a short wait is spun (the loop asks the clock again).
  }
}

void WebBackend::Idle(int64_t deadline_ns) {
  ShowPending();
  ShowWantsIfChanged();
  if (!audio_.engine()) {
    // The first wait handed the tab to the browser, which painted.
    if (idled_) audio_.Start(NowNs());
    idled_ = true;
  }
  timeline_.LimitLag();
  // The moment the headless backend would jump to: the deadline, or input
  // already stamped (the player's arrives stamped while this waits, and
  // the target comes nearer).
  const auto target = [&] {
    const int64_t t =
        std::min(deadline_ns, std::max(sink_->NextQueuedInputNs(), NowNs()));
    return std::max(t, NowNs());
  };
  PaceTo(target, true);
  timeline_.AdvanceTo(target());
}

void WebBackend::WaitUntil(int64_t t_ns) {
  timeline_.LimitLag();
  const int64_t target = std::max(t_ns, NowNs());
  PaceTo([target] { return target; }, false);
  timeline_.AdvanceTo(target);
}

// ------------------------------------------------------------- picture

// The browser paints only once the program hands it the tab, so the
// page is given the latest picture then, not at each change: a start-up
// that writes forty dots of text before its first wait draws one picture,
// not forty.
// A program that computes longer than a refresh without a wait (the
// start-up reading its data) hands the tab over for one frame, so that
// what it has drawn so far is seen.
void WebBackend::Present(const ScreenView& screen) {
  screen_ = screen;
  const double now_ms = PageNowMs();
  if (!picture_pending_) pending_since_ms_ = now_ms;
  picture_pending_ = true;
  FeedAudioIfDue();
  if (now_ms - pending_since_ms_ >= kPictureWaitsAtMostMs) {
    ShowPending();
    YieldForPaint();
  }
}

void WebBackend::ShowGraphics(const ScreenView& screen) {
  const GraphicsChange change = changes_.TakeGraphics(screen);
  if (!change.frame.empty()) {
    // The arrow lives on a layer of its own above the picture, so the
    // canvas holds exactly the frame through the DAC.
    ComposeGraphics(screen.frame, screen.dac, false, {}, pixels_.data());
    ArgbToRgbaInPlace(pixels_.data(), kFrameBytes);
    ShowPicture(reinterpret_cast<const uint8_t*>(pixels_.data()), kScreenWidth,
                kScreenHeight);
  }
  if (!change.frame.empty() || change.arrow_changed) {
    ShowCursor(screen.mouse_visible, screen.mouse.x / kMouseXStep,
               screen.mouse.y, reinterpret_cast<const uint8_t*>(arrow_.data()));
  }
}

void WebBackend::ShowText(const ScreenView& screen) {
  const TextChange change = changes_.TakeText(screen);
  if (change.rows.empty()) return;
  ComposeText(change.text, pixels_.data());
  ArgbToRgbaInPlace(pixels_.data(), pixels_.size());
  ShowPicture(reinterpret_cast<const uint8_t*>(pixels_.data()), kTextPixelWidth,
              kTextPixelHeight);
  if (change.mode_changed) {
    ShowCursor(false, 0, 0, reinterpret_cast<const uint8_t*>(arrow_.data()));
  }
}

// ---------------------------------------------------------------- sound

void WebBackend::RenderAudio(int16_t* out, int frames) {
  RealtimeAudio* engine = audio_.engine();
  if (!engine) {
    std::fill(out, out + frames, int16_t{0});
    return;
  }
  // The sound follows the paced clock, which the machine's time never
  // runs ahead of.
  engine->Render(out, frames, clock_.NowNs());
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

std::string WebBackend::RecordingText() {
  // The end is the first whole microsecond at or after the machine's
  // time: a replay's last wait then reaches the very moment the session's
  // did. Input stamped ahead of it, not yet taken in, stays in the script.
  constexpr int64_t kNsPerUs = 1000;
  const int64_t end =
      std::max((NowNs() + kNsPerUs - 1) / kNsPerUs * kNsPerUs, last_input_ns_);
  return recording_.Text(end);
}

}  // namespace pc::web
