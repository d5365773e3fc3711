// What live play tells the page about the program's progress: how many
// trace events have passed and the latest one. The page shows nothing of
// it; tests use it to act when the program waits for the player, as a
// person would act when the picture stops moving.
#pragma once

#include <cstdint>
#include <string>

#include "machine/backend.h"

namespace pc::web {

class LiveTrace : public TraceSink {
 public:
  void Event(int64_t t_ns, const char* text) override {
    ++count_;
    last_ = text;
    last_ns_ = t_ns;
  }
  int64_t count() const { return count_; }
  // The latest event without its time ("wait", "frame 1A2B3C4D", ...).
  const std::string& last() const { return last_; }
  int64_t last_ns() const { return last_ns_; }

 private:
  int64_t count_ = 0;
  std::string last_;
  int64_t last_ns_ = 0;
};

}  // namespace pc::web
