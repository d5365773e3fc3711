#include "machine/window/present_schedule.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "machine/window/window_presenter.h"

namespace {

using pc::window::PresentSchedule;
using pc::window::WindowPresenter;

constexpr int64_t kMs = 1000000;

// The presenter on SDL's dummy video driver, which draws into memory: the
// schedule as the presenter keeps it, with real pictures offered.
class DummyVideo {
 public:
  DummyVideo() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (ok_) window_ = SDL_CreateWindow("schedule", 0, 0, 640, 480, 0);
  }
  ~DummyVideo() {
    if (window_) SDL_DestroyWindow(window_);
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
  }
  DummyVideo(const DummyVideo&) = delete;
  DummyVideo& operator=(const DummyVideo&) = delete;
  SDL_Window* window() const { return window_; }

 private:
  bool ok_ = false;
  SDL_Window* window_ = nullptr;
};

// What happens to one offer: at `offer` the machine offers its screen
// (`changed`: the picture really changed); then the backend asks at `ask`.
// Times are in display refreshes from the first present.
struct Step {
  double offer;  // -1: no offer before this ask
  bool changed;
  double ask;
  bool drawn;  // expected: a present at this ask
};

// Plays the steps through a presenter on `window`: whether each ask drew.
std::vector<bool> Play(SDL_Window* window, const std::vector<Step>& steps) {
  pc::window::RealtimeClock clock;
  WindowPresenter presenter(clock, pc::window::ScaleMode::kSharp);
  if (!presenter.Open(window)) return {};
  std::vector<uint8_t> frame(pc::kFrameBytes, 0);
  std::vector<uint8_t> dac(pc::kDacBytes, 0);
  pc::ScreenView view;
  view.mode = pc::kModeVga;
  view.frame = frame.data();
  view.dac = dac.data();
  view.generation = 1;
  // The refresh the presenter read from the display: nothing shown yet,
  // so a picture is drawn at once, and the next is due a refresh later.
  presenter.Offer(view);
  if (!presenter.PresentIfDue(0)) return {};
  presenter.Offer(view);
  const int64_t refresh_ns = presenter.NextPresentDueNs();
  presenter.PresentIfDue(refresh_ns);  // unchanged: nothing drawn
  const int64_t start_ns = refresh_ns * 10;
  const auto at = [&](double refreshes) {
    return start_ns +
           static_cast<int64_t>(refreshes * static_cast<double>(refresh_ns));
  };
  uint8_t colour = 0;
  std::vector<bool> drawn;
  for (const Step& step : steps) {
    if (step.offer >= 0) {
      if (step.changed) std::memset(frame.data(), ++colour, pc::kScreenWidth);
      presenter.Offer(view);
    }
    drawn.push_back(presenter.PresentIfDue(at(step.ask)));
  }
  return drawn;
}

TEST(PresentSchedule, AtMostOnePresentPerRefreshAndTheLatestPictureWithinOne) {
  DummyVideo video;
  if (!video.window()) GTEST_SKIP() << "no SDL dummy video: " << SDL_GetError();
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"a change long after the last present shows at once",
       {{0, true, 0, true}}},
      {"changes within a refresh wait for it, then show together",
       {{0, true, 0, true},
        {0.1, true, 0.1, false},
        {0.3, true, 0.3, false},
        {0.99, false, 0.99, false},
        {1, false, 1, true},
        {1.05, false, 1.05, false}}},
      {"loading dots a fraction of a refresh apart: one present per refresh",
       {{0, true, 0, true},
        {0.06, true, 0.06, false},
        {0.12, true, 0.12, false},
        {0.6, true, 0.6, false},
        {1.02, true, 1.02, true},
        {1.2, true, 1.2, false},
        {2.0, true, 2.0, false},
        {2.04, false, 2.04, true}}},
      {"an offer that changed nothing draws nothing",
       {{0, true, 0, true},
        {2.4, false, 2.4, false},
        {2.5, false, 2.5, false}}},
      {"an ask with nothing offered draws nothing",
       {{0, true, 0, true}, {-1, false, 3, false}}},
  };
  for (const Case& c : cases) {
    std::vector<bool> expected;
    for (const Step& s : c.steps) expected.push_back(s.drawn);
    EXPECT_EQ(Play(video.window(), c.steps), expected) << c.what;
  }
}

TEST(PresentSchedule, NextDueIsOneRefreshAfterTheLastPresentWhilePending) {
  PresentSchedule schedule;
  schedule.SetRefreshRate(50);                 // 20 ms
  EXPECT_EQ(schedule.NextDueNs(), INT64_MAX);  // nothing offered
  schedule.Offer();
  EXPECT_EQ(schedule.NextDueNs(), 0);  // nothing shown yet: now
  schedule.Drew(100 * kMs);
  EXPECT_EQ(schedule.NextDueNs(), INT64_MAX);
  schedule.Offer();
  EXPECT_EQ(schedule.NextDueNs(), 120 * kMs);
  EXPECT_FALSE(schedule.Due(119 * kMs));
  EXPECT_TRUE(schedule.Due(120 * kMs));
  schedule.Unchanged();
  EXPECT_EQ(schedule.NextDueNs(), INT64_MAX);
}

TEST(PresentSchedule, InvalidateDrawsAtOnceWhateverTheRefresh) {
  PresentSchedule schedule;
  schedule.Offer();
  schedule.Drew(100 * kMs);
  schedule.Invalidate();
  EXPECT_TRUE(schedule.forced());
  EXPECT_TRUE(schedule.Due(101 * kMs));
  schedule.Drew(101 * kMs);
  EXPECT_FALSE(schedule.forced());
  EXPECT_FALSE(schedule.pending());
}

TEST(PresentSchedule, UnknownRefreshRateIsSixteenMilliseconds) {
  PresentSchedule schedule;
  schedule.SetRefreshRate(0);
  EXPECT_EQ(schedule.refresh_ns(), 16 * kMs);
  schedule.SetRefreshRate(120);
  EXPECT_EQ(schedule.refresh_ns(), 8333333);
}

}  // namespace
