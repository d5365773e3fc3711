// The machine's input queue: host input as backends hand it over, applied
// at the program's polls in arrival order, at most one button change per
// poll.
#include <algorithm>

#include "machine/core/machine.h"

namespace pc {

void Machine::QueueInput(const InputEvent& event) { input_.push_back(event); }

void Machine::RequestClose() { close_requested_ = true; }

void Machine::ApplyDueInput() {
  const int64_t now = backend_->NowNs();
  while (!input_.empty() && input_.front().t_ns <= now) {
    const InputEvent event = input_.front();
    input_.pop_front();
    scheduler_.Advance();
    // One button change per poll: the program must get the chance to see
    // a press before its release, however short the click.
    if (ApplyInput(event)) break;
  }
}

bool Machine::ApplyInput(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::kMove:
      mouse_.x = std::clamp(event.a, 0, kMouseMaxX) / kMouseXStep * kMouseXStep;
      mouse_.y = std::clamp(event.b, 0, kMouseMaxY);
      return false;
    case InputEvent::Kind::kPress:
      if (!config_.mouse_installed) return false;
      mouse_.buttons |= event.a;
      return true;
    case InputEvent::Kind::kRelease:
      if (!config_.mouse_installed) return false;
      mouse_.buttons &= ~event.a;
      return true;
    case InputEvent::Kind::kKey:
      PushKeystroke(event.a, event.b);
      return false;
    case InputEvent::Kind::kClose:
      close_requested_ = true;
      return false;
  }
  return false;
}

void Machine::PushKeystroke(int scan, int character) {
  // A full type-ahead buffer drops the new key (the BIOS beeps).
  if (static_cast<int>(key_buffer_.size()) >= kKeyboardBufferSize) return;
  key_buffer_.push_back(
      static_cast<uint16_t>(((scan & 0xFF) << 8) | (character & 0xFF)));
}

}  // namespace pc
