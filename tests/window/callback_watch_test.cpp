// The watch over a playing device's callbacks: a device that played and
// then stopped asking is lost on the third look without a callback; one
// that never started, is held, or asks again in time is not.
#include "machine/window/callback_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::window::CallbackWatch;

TEST(CallbackWatch, LostOnlyAfterPlayingAndStoppingForThreeLooks) {
  // One look: how many callbacks came since the one before, and whether
  // the device was watched (open, playing, not held).
  struct Look {
    int came;
    bool watched;
  };
  struct Case {
    std::string name;
    std::vector<Look> looks;
    int lost_at;  // the look that finds it lost, or -1
  };
  const Case cases[] = {
      {"plays, then its callbacks stop",
       {{19, true}, {19, true}, {0, true}, {0, true}, {0, true}, {0, true}},
       4},
      {"plays on",
       {{19, true}, {19, true}, {19, true}, {19, true}, {19, true}},
       -1},
      // A server that filled the new stream's queue and waits a while.
      {"never started",
       {{3, true}, {0, true}, {0, true}, {0, true}, {0, true}, {0, true}},
       -1},
      {"started late, then plays",
       {{3, true},
        {0, true},
        {0, true},
        {0, true},
        {19, true},
        {19, true},
        {19, true}},
       -1},
      {"a late callback in time",
       {{19, true},
        {19, true},
        {0, true},
        {0, true},
        {1, true},
        {0, true},
        {0, true}},
       -1},
      // Held (paused) or closed: nothing asks, and nothing is lost.
      {"held",
       {{19, true}, {19, true}, {0, false}, {0, false}, {0, false}, {0, false}},
       -1},
      {"held, let go, plays again, stops",
       {{19, true},
        {19, true},
        {0, false},
        {0, false},
        {19, true},
        {19, true},
        {0, true},
        {0, true},
        {0, true}},
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallbackWatch watch;
    watch.Reset(0);
    uint64_t callbacks = 0;
    int lost_at = -1;
    for (size_t i = 0; i < c.looks.size(); ++i) {
      callbacks += static_cast<uint64_t>(c.looks[i].came);
      if (watch.Look(callbacks, c.looks[i].watched) && lost_at < 0) {
        lost_at = static_cast<int>(i);
      }
    }
    EXPECT_EQ(lost_at, c.lost_at);
  }
}

TEST(CallbackWatch, AResetStartsTheWatchAfresh) {
  CallbackWatch watch;
  watch.Reset(0);
  EXPECT_FALSE(watch.Look(19, true));
  EXPECT_FALSE(watch.Look(38, true));
  EXPECT_FALSE(watch.Look(38, true));
  EXPECT_FALSE(watch.Look(38, true));
  // The device opened again: it must play before it can be lost.
  watch.Reset(38);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(watch.Look(38, true));
}

}  // namespace
