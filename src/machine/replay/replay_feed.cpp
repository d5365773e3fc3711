/*
 * Walks the script's events with one index that only moves forward, so no event is fed twice; the
 * loop stops at the first event still to come.
 */
#include "machine/replay/replay_feed.h"

namespace pc {

bool ReplayFeed::FeedDue(int64_t now_ns, InputSink& sink) {
  bool fed = false;
  while (next_ < script_.events.size() &&
         script_.events[next_].t_ns <= now_ns) {
    sink.QueueInput(script_.events[next_++]);
    fed = true;
  }
  return fed;
}

int64_t ReplayFeed::next_event_ns() const {
  return next_ < script_.events.size() ? script_.events[next_].t_ns : INT64_MAX;
}

}  // namespace pc
