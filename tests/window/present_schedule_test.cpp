#include "machine/window/present_schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using pc::window::PresentSchedule;

constexpr int64_t kMs = 1000000;

// What happens to one offer: at `offer_ms` the picture may have changed
// (`changed`: it really did); then the backend asks at `ask_ms`.
struct Step {
  int64_t offer_ms;  // -1: no offer before this ask
  bool changed;
  int64_t ask_ms;
  bool drawn;        // expected: a present at this ask
};

// Plays the steps on a 60 Hz schedule the way the presenter does: a due
// pending picture is drawn when it changed, dropped when it did not.
std::vector<bool> Play(const std::vector<Step>& steps) {
  PresentSchedule schedule;
  schedule.SetRefreshRate(60);
  bool picture_changed = false;
  std::vector<bool> drawn;
  for (const Step& step : steps) {
    if (step.offer_ms >= 0) {
      schedule.Offer();
      picture_changed = picture_changed || step.changed;
    }
    bool drew = false;
    if (schedule.Due(step.ask_ms * kMs)) {
      if (picture_changed || schedule.forced()) {
        schedule.Drew(step.ask_ms * kMs);
        picture_changed = false;
        drew = true;
      } else {
        schedule.Unchanged();
      }
    }
    drawn.push_back(drew);
  }
  return drawn;
}

TEST(PresentSchedule, AtMostOnePresentPerRefreshAndTheLatestPictureWithinOne) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"the first picture shows at once",
       {{0, true, 0, true}}},
      {"changes within a refresh wait for it, then show together",
       {{0, true, 0, true},
        {2, true, 2, false},
        {5, true, 5, false},
        {16, false, 16, false},  // 16.7 ms at 60 Hz
        {17, false, 17, true},
        {18, false, 18, false}}},
      {"loading dots a millisecond apart: one present per refresh",
       {{0, true, 0, true},   {1, true, 1, false},   {2, true, 2, false},
        {10, true, 10, false}, {17, true, 17, true}, {20, true, 20, false},
        {33, true, 33, false}, {34, false, 34, true}}},
      {"an offer that changed nothing draws nothing",
       {{0, true, 0, true}, {40, false, 40, false}, {41, false, 41, false}}},
      {"a change long after the last present shows at once",
       {{0, true, 0, true}, {500, true, 500, true}}},
  };
  for (const Case& c : cases) {
    std::vector<bool> expected;
    for (const Step& s : c.steps) expected.push_back(s.drawn);
    EXPECT_EQ(Play(c.steps), expected) << c.what;
  }
}

TEST(PresentSchedule, NextDueIsOneRefreshAfterTheLastPresentWhilePending) {
  PresentSchedule schedule;
  schedule.SetRefreshRate(50);  // 20 ms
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
