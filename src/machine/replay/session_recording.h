// --record: the replay script of a session in the window, written so that
// `glinter --replay` (in the window or headless) plays it back exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/core/machine.h"

namespace pc::window {

class SessionRecording {
 public:
  // The clock, FM card and display the session ran with.
  SessionRecording(int64_t start_epoch_seconds, bool fm_card, bool display);

  // Every input event in the order it was queued to the machine.
  void Add(const InputEvent& event);
  bool has_close() const { return has_close_; }

  // The whole script, ended by "<ms> end" at `end_ns`.
  std::string Text(int64_t end_ns) const;

 private:
  std::vector<std::string> lines_;
  bool has_close_ = false;
};

}  // namespace pc::window
