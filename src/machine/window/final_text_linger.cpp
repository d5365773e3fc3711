#include "machine/window/final_text_linger.h"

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

}  // namespace

void LingerOnFinalText(Machine& machine, WindowBackend& backend) {
  if (machine.close_requested() || machine.video_mode() != kModeText ||
      !AnyText(machine) || !backend.BeginLinger()) {
    return;
  }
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
