#include "machine/window/final_text_linger.h"

#include <cstdio>
#include <string>

#include "machine/core/program_end.h"

namespace pc::window {

namespace {

bool AnyText(const Machine& machine) {
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const uint8_t c = machine.Cell(row, column).character;
      if (c != ' ' && c != 0) return true;
    }
  }
  return false;
}

bool EndedOnText(const Machine& machine) {
  return !machine.close_requested() && machine.video_mode() == kModeText &&
         AnyText(machine);
}

// The text of the screen's last row that holds any, without the blanks
// around it.
std::string LastTextRow(const Machine& machine) {
  for (int row = kTextRows - 1; row >= 0; --row) {
    std::string text;
    for (int column = 0; column < kTextColumns; ++column) {
      const uint8_t c = machine.Cell(row, column).character;
      text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : ' ';
    }
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  return "";
}

}  // namespace

void ReportFinalText(const Machine& machine, bool window_shown) {
  if (!window_shown || !EndedOnText(machine)) return;
  std::fprintf(stderr, "glinter: %s\n", LastTextRow(machine).c_str());
}

void LingerOnFinalText(Machine& machine, WindowBackend& backend) {
  if (!EndedOnText(machine) || !backend.BeginLinger()) return;
  // The backend watches the host input itself: a press and its release
  // that arrive together must still end the wait. The machine's polls idle
  // the while and notice a close or a signal.
  try {
    while (!backend.LingerOver()) machine.MouseButtons();
  } catch (const ProgramEnd&) {
    // Closed or interrupted.
  }
}

}  // namespace pc::window
