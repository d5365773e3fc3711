/*
 * Writes a session out as replay text, parses that text back and compares the start, flags, events
 * and end with what went in. Times are nanoseconds from the session's start.
 */
#include "machine/replay/session_recording.h"

#include <gtest/gtest.h>

#include "machine/replay/replay_script.h"

namespace {

using pc::InputEvent;

// A recording must replay exactly: the parser gives back every event as
// it was queued, the clocks and the FM card, and the end.
TEST(SessionRecording, ReplaysAsRecorded) {
  const int64_t start = 1796941845;  // 2026-12-10T22:30:45 local
  pc::window::SessionRecording recording(start, false, true);
  // The two keys share one time, so their order in the text is checked too.
  const std::vector<InputEvent> events = {
      {InputEvent::Kind::kMove, 867141000, 320, 100},
      {InputEvent::Kind::kPress, 1845542000, 1, 0},
      {InputEvent::Kind::kRelease, 1845543000, 1, 0},
      {InputEvent::Kind::kPress, 1900000000, 2, 0},
      {InputEvent::Kind::kRelease, 1900001000, 2, 0},
      {InputEvent::Kind::kKey, 2000000000, 0x12, 'E'},
      {InputEvent::Kind::kKey, 2000000000, 0x4F, 0},
      {InputEvent::Kind::kClose, 2500000000, 0, 0},
  };
  for (const InputEvent& e : events) recording.Add(e);
  EXPECT_TRUE(recording.has_close());

  pc::ReplayScript script;
  std::string error;
  ASSERT_TRUE(pc::ParseReplayScript(recording.Text(2600123000), script, error))
      << error << "\n"
      << recording.Text(2600123000);
  EXPECT_EQ(script.start_epoch_seconds, start);
  // The start counts local seconds: 1796941845 modulo 86400 is 81045, which is 22:30:45.
  EXPECT_EQ(script.start_ns_since_midnight,
            (22LL * 3600 + 30 * 60 + 45) * pc::kNsPerSecond);
  EXPECT_FALSE(script.fm);
  EXPECT_TRUE(script.display);
  EXPECT_EQ(script.end_ns, 2600123000);
  // A shorter list must stop the test here, because the loop indexes both by the recorded count.
  ASSERT_EQ(script.events.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(script.events[i].kind, events[i].kind) << i;
    EXPECT_EQ(script.events[i].t_ns, events[i].t_ns) << i;
    EXPECT_EQ(script.events[i].a, events[i].a) << i;
    EXPECT_EQ(script.events[i].b, events[i].b) << i;
  }
}

TEST(SessionRecording, NoDisplayIsRecorded) {
  // Both flags are the reverse of the first test's, so swapping or fixing either would show. No
  // event is added, so the text has only its header and end.
  pc::window::SessionRecording recording(946728000, true, false);
  pc::ReplayScript script;
  std::string error;
  ASSERT_TRUE(pc::ParseReplayScript(recording.Text(5000000), script, error))
      << error;
  EXPECT_FALSE(script.display);
  EXPECT_TRUE(script.fm);
  EXPECT_FALSE(recording.has_close());
}

}  // namespace
