/*
 * Reads the text form of a replay script into timed input events, and writes events and start
 * times back in the same form. ParseReplayScript goes line by line: the header first, then
 * settings, then timed items, with an optional end. Small parsers check each word and report
 * failure by returning false, which the line loop turns into a message with the line number. The
 * Format functions are the way back, one line per call.
 */
#include "machine/replay/replay_script.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "machine/core/keyboard.h"
#include "machine/core/trace_format.h"

namespace pc {

namespace {

// strtol gives 0 for an empty word and stops at the first odd character, hence the two checks. A
// number too large for a long comes back as its limit, so the range test refuses it too.
bool ParseInt(const std::string& word, int& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || v < -1000000 || v > 1000000) return false;
  value = static_cast<int>(v);
  return true;
}

bool ParseYesNo(const std::string& word, bool& value) {
  if (word == "yes") return value = true, true;
  if (word == "no") return value = false, true;
  return false;
}

// "YYYY-MM-DDTHH:MM:SS", local time of the emulated PC. The PC has no time
// zone, so the date maps to calendar seconds as if it were UTC.
bool ParseStart(const std::string& word, ReplayScript& script) {
  int year, month, day, hour, minute, second;
  char tail;
  // The seventh field is there to catch a tail: a count of 6 means the word ended after the
  // seconds, 7 that something followed.
  if (std::sscanf(word.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month,
                  &day, &hour, &minute, &second, &tail) != 6) {
    return false;
  }
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 ||
      day > 31 || hour > 23 || minute > 59 || second > 59 || hour < 0 ||
      minute < 0 || second < 0) {
    return false;
  }
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  script.start_epoch_seconds = static_cast<int64_t>(timegm(&tm));
  // 3600LL makes the sum 64-bit before it is scaled to nanoseconds: 08:30:00 is 30600 seconds, far
  // past 32 bits once multiplied.
  script.start_ns_since_midnight =
      (hour * 3600LL + minute * 60LL + second) * kNsPerSecond;
  script.has_start = true;
  return true;
}

// FormatScriptEvent maps the same three bits back to names, so the two must change together.
bool ParseButton(const std::string& word, int& bit) {
  if (word == "left") return bit = 1, true;
  if (word == "right") return bit = 2, true;
  if (word == "middle") return bit = 4, true;
  return false;
}

}  // namespace

bool ParseScriptTime(const std::string& word, int64_t& ns) {
  // Digits with at most one decimal point: no sign, exponent or hex.
  const size_t point = word.find('.');
  const bool two_points = point != std::string::npos &&
                          word.find('.', point + 1) != std::string::npos;
  // A leading point is refused but a trailing one passes: "5." is 5 ms, ".5" is an error.
  if (word.empty() || word[0] == '.' || two_points ||
      word.find_first_not_of("0123456789.") != std::string::npos) {
    return false;
  }
  char* end = nullptr;
  const double ms = std::strtod(word.c_str(), &end);
  if (*end != '\0' || !std::isfinite(ms) || ms < 0 || ms > kMaxScriptTimeMs) {
    return false;
  }
  // Rounded, not cut, because a decimal fraction may be stored slightly low; 12.5 ms gives
  // 12500000 ns.
  ns = static_cast<int64_t>(std::llround(ms * 1e6));
  return true;
}

bool ParseReplayScript(const std::string& text, ReplayScript& script,
                       std::string& error) {
  // Starts from the defaults, so nothing of an earlier script stays. After a failure `script`
  // holds what was read up to there, so the return value must be checked before it is used.
  script = ReplayScript{};
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool header_seen = false;
  int64_t last_ns = 0;
  bool any_item = false;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    // A NUL would cut a word short where the eye sees none.
    if (line.find('\0') != std::string::npos) return fail("NUL byte");
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::vector<std::string> words;
    // Splitting at white space also drops the carriage return of a CR LF line and leaves no words
    // for a line that was only a comment.
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    if (!header_seen) {
      if (words.size() != 2 || words[0] != "glinter-replay" ||
          words[1] != "1") {
        return fail("expected \"glinter-replay 1\"");
      }
      header_seen = true;
      continue;
    }
    const std::string& first = words[0];
    if (first == "start" || first == "fm" || first == "mouse" ||
        first == "display") {
      if (any_item) return fail(first + " must come before the timed items");
      if (words.size() != 2) return fail(first + " takes one value");
      bool ok = false;
      if (first == "start") ok = ParseStart(words[1], script);
      if (first == "fm") ok = ParseYesNo(words[1], script.fm);
      if (first == "mouse") ok = ParseYesNo(words[1], script.mouse);
      if (first == "display") ok = ParseYesNo(words[1], script.display);
      if (!ok) return fail("bad value \"" + words[1] + "\" for " + first);
      continue;
    }
    int64_t t = 0;
    if (!ParseScriptTime(first, t)) {
      return fail("expected a time in ms from 0 to " +
                  std::string(kMaxScriptTimeText) + ", not \"" + first + "\"");
    }
    // Equal times are allowed and keep the file's order. ReplayFeed relies on times that never
    // fall, as it stops at the first one not yet due.
    if (t < last_ns) return fail("time goes backwards");
    if (script.explicit_end) return fail("nothing may follow end");
    last_ns = t;
    any_item = true;
    if (words.size() < 2) return fail("missing event");
    const std::string& what = words[1];
    InputEvent event{InputEvent::Kind::kClose, t, 0, 0};
    if (what == "move") {
      int x, y;
      if (words.size() != 4 || !ParseInt(words[2], x) ||
          !ParseInt(words[3], y)) {
        return fail("move takes X and Y");
      }
      event.kind = InputEvent::Kind::kMove;
      event.a = x;
      event.b = y;
    } else if (what == "press" || what == "release") {
      int bit;
      if (words.size() != 3 || !ParseButton(words[2], bit)) {
        return fail(what + " takes left, right or middle");
      }
      event.kind = what == "press" ? InputEvent::Kind::kPress
                                   : InputEvent::Kind::kRelease;
      event.a = bit;
    } else if (what == "key") {
      int scan, character;
      if (words.size() < 3 || words.size() > 4 || !ParseInt(words[2], scan) ||
          scan < 1 || scan > 255) {
        return fail("key takes a scan code 1..255 and an optional character");
      }
      if (words.size() == 4) {
        if (!ParseInt(words[3], character) || character < 0 ||
            character > 255) {
          return fail("key character must be 0..255");
        }
      } else {
        // Without a given character the layout lookup supplies one. FormatScriptEvent writes both
        // numbers, so its key lines do not come here when read back.
        character = UsLayoutCharacter(scan, false);
      }
      event.kind = InputEvent::Kind::kKey;
      event.a = scan;
      event.b = character;
    } else if (what == "close") {
      if (words.size() != 2) return fail("close takes nothing");
      event.kind = InputEvent::Kind::kClose;
    } else if (what == "end") {
      if (words.size() != 2) return fail("end takes nothing");
      script.end_ns = t;
      script.explicit_end = true;
      // The end is kept as a time and not as an event, so it skips the push below.
      continue;
    } else {
      return fail("unknown event \"" + what + "\"");
    }
    script.events.push_back(event);
  }
  if (!header_seen) {
    number = std::max(number, 1);
    return fail("expected \"glinter-replay 1\"");
  }
  // Ten seconds after the last item: one at 1500 ms ends the run at 11500 ms, and a script without
  // items ends at 10 seconds.
  if (!script.explicit_end) script.end_ns = last_ns + 10LL * kNsPerSecond;
  return true;
}

std::string FormatScriptEvent(const InputEvent& event) {
  const std::string time = FormatTraceMs(event.t_ns);
  // Worked out before the kind is known; for a move `a` is X and for a key the scan code, and the
  // name goes unused.
  const char* button = event.a == 2   ? "right"
                       : event.a == 4 ? "middle"
                                      : "left";
  switch (event.kind) {
    case InputEvent::Kind::kMove:
      return time + " move " + std::to_string(event.a) + " " +
             std::to_string(event.b);
    case InputEvent::Kind::kPress:
      return time + " press " + button;
    case InputEvent::Kind::kRelease:
      return time + " release " + button;
    case InputEvent::Kind::kKey:
      return time + " key " + std::to_string(event.a) + " " +
             std::to_string(event.b);
    case InputEvent::Kind::kClose:
      return time + " close";
  }
  return {};
}

std::string FormatScriptStart(int64_t epoch_seconds) {
  const std::time_t t = static_cast<std::time_t>(epoch_seconds);
  std::tm tm{};
  // UTC again, as in ParseStart, so the host's time zone does not shift the text.
  gmtime_r(&t, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "start %04d-%02d-%02dT%02d:%02d:%02d",
                tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                tm.tm_min, tm.tm_sec);
  return text;
}

}  // namespace pc
