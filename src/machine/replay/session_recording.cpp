/*
 * Gathers a session's script in memory: the constructor puts down the header lines, Add appends
 * events in call order, and Text joins them.
 */
#include "machine/replay/session_recording.h"

#include "machine/core/trace_format.h"
#include "machine/replay/replay_script.h"

namespace pc::window {

SessionRecording::SessionRecording(int64_t start_epoch_seconds, bool fm_card,
                                   bool display) {
  lines_.push_back("glinter-replay 1");
  lines_.push_back(FormatScriptStart(start_epoch_seconds));
  lines_.push_back(fm_card ? "fm yes" : "fm no");
  // Written only when absent, because ReplayScript starts with display true.
  if (!display) lines_.push_back("display no");
}

void SessionRecording::Add(const InputEvent& event) {
  lines_.push_back(FormatScriptEvent(event));
  if (event.kind == InputEvent::Kind::kClose) has_close_ = true;
}

std::string SessionRecording::Text(int64_t end_ns) const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  // The end line is not stored, so Text can be called again after more events.
  return text + FormatTraceMs(end_ns) + " end\n";
}

}  // namespace pc::window
