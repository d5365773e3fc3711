// A replay script's input, handed to the machine as its moments come. The
// headless replay and the replay in the window share it, so both see every
// scripted event at the same machine time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "machine/core/backend.h"
#include "machine/replay/replay_script.h"

namespace pc {

class ReplayFeed {
 public:
  explicit ReplayFeed(ReplayScript script) : script_(std::move(script)) {}

  // Called by the backend at every poll and after every wait: hands each
  // scripted event due by `now_ns` to `sink`, in script order. Returns true
  // when it handed any.
  bool FeedDue(int64_t now_ns, InputSink& sink);

  // Machine time of the next event not yet handed over, or INT64_MAX when
  // none is left. A backend idles no further than this.
  int64_t next_event_ns() const;

  // The script's end: the run ends when time would pass it.
  int64_t end_ns() const { return script_.end_ns; }

  const ReplayScript& script() const { return script_; }

 private:
  ReplayScript script_;
  size_t next_ = 0;
};

}  // namespace pc
