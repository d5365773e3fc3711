// What live play tells the page about the program's progress: how many
// trace events have passed, how many of them changed something, and the
// latest ones (in the trace's own format). The page shows nothing of
// it; tests use it to act when the program waits for the player, as a
// person would act when the picture stops moving.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "machine/core/backend.h"
#include "machine/core/trace_format.h"

namespace pc::web {

class LiveTrace : public TraceSink {
 public:
  void Event(int64_t t_ns, const char* text) override {
    ++count_;
    if (std::string_view(text) != "wait") ++changes_;
    last_ = text;
    last_ns_ = t_ns;
    tail_.push_back(FormatTraceMs(t_ns) + " " + last_);
    if (tail_.size() > kTailLines) tail_.pop_front();
  }
  int64_t count() const { return count_; }
  // Events other than "wait": the picture, the sound or a file changed.
  int64_t changes() const { return changes_; }
  // The latest event without its time ("wait", "frame 1A2B3C4D", ...).
  const std::string& last() const { return last_; }
  int64_t last_ns() const { return last_ns_; }
  // The latest events, one a line, oldest first.
  std::string Tail() const {
    std::string text;
    for (const std::string& line : tail_) text += line + "\n";
    return text;
  }

 private:
  int64_t count_ = 0;
  int64_t changes_ = 0;
  std::string last_;
  int64_t last_ns_ = 0;
  static constexpr size_t kTailLines = 512;
  std::deque<std::string> tail_;
};

}  // namespace pc::web
