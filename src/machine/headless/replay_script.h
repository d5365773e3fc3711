// The replay script: a text file of timed input (see the README for the
// format). Parsed completely before anything runs; a malformed script is
// refused with its line number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace pc {

struct ReplayScript {
  bool has_start = false;
  int64_t start_epoch_seconds = 946728000;  // 2000-01-01T12:00:00
  int64_t start_ns_since_midnight = 12LL * 3600 * kNsPerSecond;
  bool fm = true;
  bool mouse = true;
  bool display = true;
  std::vector<InputEvent> events;  // in time order
  int64_t end_ns = 10LL * kNsPerSecond;
  bool explicit_end = false;
};

// Parses `text`. On failure returns false and sets `error` to
// "line N: what is wrong".
bool ParseReplayScript(const std::string& text, ReplayScript& script,
                       std::string& error);

// Formats one input event as a script line (used by --record).
std::string FormatScriptEvent(const InputEvent& event);

// Formats the start line for a local date and time.
std::string FormatScriptStart(int64_t epoch_seconds);

}  // namespace pc
