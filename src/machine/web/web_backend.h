// The browser backend for live play: input comes from the page's
// listeners, the picture goes to its canvas and the sound to Web Audio.
// Every wait hands the tab back to the browser (Asyncify keeps the
// program's stack), so a game that waits for the player costs the tab
// almost nothing.
//
// Time is the machine's own (machine_timeline.h), paced on the page's
// performance.now(): it moves only at Idle and WaitUntil, to exactly the
// moment the headless backend would move it to, once the page's clock has
// come that far. The player's input is stamped as the program takes it
// from the page, always after the machine's present time, so a session
// recorded in the page replays headless to the very same trace.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/core/backend.h"
#include "machine/core/gamepad/gamepad_input.h"
#include "machine/core/machine.h"
#include "machine/pacing/machine_timeline.h"
#include "machine/pacing/paced_clock.h"
#include "machine/present/mouse_arrow.h"
#include "machine/present/screen_changes.h"
#include "machine/present/screen_composer.h"
#include "machine/replay/session_recording.h"
#include "machine/web/deferred_audio.h"
#include "machine/web/page_bridge.h"
#include "machine/web/touch_input.h"

namespace pc::web {

class WebBackend final : public Backend {
 public:
  // `start_epoch_seconds` is the local date and time now (as if local time
  // were UTC) and `seconds_since_midnight` the local time of day, both in
  // whole seconds, as the page read them. A tap on one of `tap_targets`
  // answers its key (touch_input.h).
  WebBackend(int64_t start_epoch_seconds, int64_t seconds_since_midnight,
             bool fm_card, std::vector<TapTarget> tap_targets);

  MachineConfig Config() const { return config_; }
  // The machine's sound goes here; the engine behind it is made at the
  // second wait for the player, once the browser has painted the
  // start-up's picture (see DeferredAudio).
  AudioSink* Audio() { return &audio_; }

  void Connect(InputSink* sink, const ScreenView& screen) override;
  int64_t NowNs() override;
  void Idle(int64_t deadline_ns) override;
  void WaitUntil(int64_t t_ns) override;
  void CollectInput() override;
  void Present(const ScreenView& screen) override;
  // Shows the screen as it is now (after the program ended).
  void PresentLatest() { ShowPending(); }

  // Renders `frames` samples of sound for the page (silence until the
  // engine exists).
  void RenderAudio(int16_t* out, int frames);
  // The fixed delay between a sound event and its sample.
  int64_t audio_latency_ns() const;
  // The machine time that rendered sample `sample` plays, in ms (-1
  // before the first render).
  double AudioSampleMs(int64_t sample) const;

  // The session so far as a replay script ending now (no earlier than the
  // machine's time, in whole microseconds): replayed headless, it gives
  // the same trace.
  std::string RecordingText();

 private:
  // The page's performance.now() since the backend was made.
  class PageClock final : public pacing::PacedClock {
   public:
    PageClock() : start_ms_(PageNowMs()) {}
    int64_t HostNs() const override;

   private:
    double start_ms_;
  };

  // Hands the tab to the browser until the paced clock reaches `target()`
  // (asked again after every input taken in, which can bring it nearer);
  // with `for_player`, input arriving ends each hand-over early.
  template <typename Target>
  void PaceTo(const Target& target, bool for_player);
  void QueueFromPage(const PageInput& input);
  // Gives the page the latest picture presented, when it has not got it.
  void ShowPending();
  // Turns a touch into the mouse and key events it stands for, and queues
  // them.
  void QueueTouch(const PageInput& touch);
  // Lets the page top up its sound queue, at most every kFeedAudioEveryMs.
  void FeedAudioIfDue();
  // Tells the page when what the program takes from the player changed.
  void ShowWantsIfChanged();
  // Queues one event for the machine (and the recording), stamped now.
  void Queue(InputEvent::Kind kind, int a, int b);
  // Moves the arrow on as a gamepad holds it, up to page time `now_ms`.
  void StepPadArrow(double now_ms);
  class PadOutput;
  void ShowGraphics(const ScreenView& screen);
  void ShowText(const ScreenView& screen);

  MachineConfig config_;
  InputSink* sink_ = nullptr;
  ScreenView screen_;
  bool picture_pending_ = false;
  double pending_since_ms_ = 0;  // page time of the oldest unshown present
  PageClock clock_;
  pacing::MachineTimeline timeline_{clock_};
  int64_t last_input_ns_ = 0;  // the latest stamp handed out
  int held_buttons_ = 0;
  int moved_x_ = -1;  // the last position handed to the machine
  int moved_y_ = -1;
  TouchInput touch_;
  std::vector<PageInput> from_touch_;
  PageWants wants_shown_ = kWantsClicks;
  GamepadInput gamepad_;
  double pad_stepped_ms_ = 0;

  DeferredAudio audio_;
  bool audio_rendered_ = false;
  double fed_audio_ms_ = 0;  // page time the page was last let top up
  bool idled_ = false;       // the program has waited for the player once
  window::SessionRecording recording_;

  // What the page shows now, to send only changes.
  ScreenChanges changes_;  // what the canvas shows, to redraw what changed
  std::vector<uint32_t> pixels_;
  // The arrow's RGBA bytes, one word a pixel.
  std::array<uint32_t, kArrowSize * kArrowSize> arrow_{};
};

}  // namespace pc::web
