// The replay script: a text file of timed input (see the README for the
// format). Parsed completely before anything runs; a malformed script is
// refused with its line number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/core/machine.h"

namespace pc {

struct ReplayScript {
  bool has_start = false;
  int64_t start_epoch_seconds = kDefaultStartEpochSeconds;
  int64_t start_ns_since_midnight = kDefaultStartNsSinceMidnight;
  bool fm = true;
  bool mouse = true;
  bool display = true;
  std::vector<InputEvent> events;  // in time order
  int64_t end_ns = 10LL * kNsPerSecond;
  bool explicit_end = false;
};

// The latest moment a script or a snapshot may name: 10^12 ms, about 31
// years, far beyond any session, and small enough that every later sum
// of machine times stays well inside 64 bits of nanoseconds.
constexpr double kMaxScriptTimeMs = 1e12;
constexpr const char* kMaxScriptTimeText = "1000000000000";

// Reads a time in milliseconds (digits, decimals allowed) from 0 to
// kMaxScriptTimeMs into nanoseconds, rounded to the nearest. Refuses
// anything else: signs, exponents, "inf", "nan", out-of-range values,
// trailing text.
bool ParseScriptTime(const std::string& word, int64_t& ns);

// Parses `text`. On failure returns false and sets `error` to
// "line N: what is wrong".
bool ParseReplayScript(const std::string& text, ReplayScript& script,
                       std::string& error);

// Formats one input event as a script line (used by --record).
std::string FormatScriptEvent(const InputEvent& event);

// Formats the start line for a local date and time.
std::string FormatScriptStart(int64_t epoch_seconds);

}  // namespace pc
