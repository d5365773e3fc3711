#include "machine/window/window_input.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "machine/host_files/atomic_write.h"
#include "machine/host_files/quoted_name.h"
#include "machine/window/key_mapping.h"

namespace pc::window {

namespace {

int ButtonBit(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

void WindowInput::StartRecording(int64_t start_epoch_seconds, bool fm_card,
                                 bool display) {
  recording_.emplace(start_epoch_seconds, fm_card, display);
}

void WindowInput::Queue(InputEvent::Kind kind, int a, int b) {
  if (!sink_) return;
  // The stamp is in whole microseconds, as a recording writes it, so that
  // the replay sees each event at the very moment this session did.
  const InputEvent event{kind, stamp_(), a, b};
  last_stamp_ns_ = event.t_ns;
  sink_->QueueInput(event);
  if (recording_) recording_->Add(event);
}

void WindowInput::NoteMouseAt(int x, int y) {
  pending_x_ = x;
  pending_y_ = y;
  move_pending_ = true;
}

void WindowInput::FlushPendingMove() {
  if (!move_pending_) return;
  move_pending_ = false;
  if (pending_x_ == queued_x_ && pending_y_ == queued_y_) return;
  queued_x_ = pending_x_;
  queued_y_ = pending_y_;
  Queue(InputEvent::Kind::kMove, pending_x_, pending_y_);
}

void WindowInput::Button(uint8_t sdl_button, bool down, int x, int y) {
  const int bit = ButtonBit(sdl_button);
  if (bit == 0) return;
  NoteMouseAt(x, y);
  FlushPendingMove();
  ButtonHere(bit, down);
}

void WindowInput::ButtonHere(int bit, bool down) {
  if (down == ((held_buttons_ & bit) != 0)) return;
  held_buttons_ ^= bit;
  if (down) key_or_press_ = true;
  Queue(down ? InputEvent::Kind::kPress : InputEvent::Kind::kRelease, bit, 0);
}

void WindowInput::PadMove(int x, int y) {
  NoteMouseAt(x, y);
  FlushPendingMove();
}

void WindowInput::PadLeftButton(bool down) {
  FlushPendingMove();
  ButtonHere(1, down);
}

void WindowInput::PadKey(int scan, int character) {
  FlushPendingMove();
  key_or_press_ = true;
  Queue(InputEvent::Kind::kKey, scan, character);
}

int WindowInput::Key(const SDL_KeyboardEvent& key) {
  key_or_press_ = true;
  const Uint16 mod = key.keysym.mod;
  KeyModifiers mods;
  mods.shift = (mod & KMOD_SHIFT) != 0;
  mods.ctrl = (mod & KMOD_CTRL) != 0;
  mods.alt = (mod & KMOD_ALT) != 0;
  mods.caps_lock = (mod & KMOD_CAPS) != 0;
  mods.num_lock = (mod & KMOD_NUM) != 0;
  const KeyPlace place = BoundPlace(bindings_, GamePlaceOf(key.keysym));
  if (const auto stroke = BiosKeystrokeAt(place, mods)) {
    Queue(InputEvent::Kind::kKey, stroke->scan, stroke->character);
    return stroke->scan;
  }
  return 0;
}

void WindowInput::ReleaseHeldButtons() {
  for (int bit : {1, 2, 4}) {
    if (held_buttons_ & bit) {
      held_buttons_ &= ~bit;
      Queue(InputEvent::Kind::kRelease, bit, 0);
    }
  }
}

void WindowInput::Close() {
  if (close_queued_) return;
  close_queued_ = true;
  FlushPendingMove();
  Queue(InputEvent::Kind::kClose, 0, 0);
}

bool WindowInput::WriteRecording(const std::string& path, int64_t now_ns) {
  if (!recording_) return true;
  // The script's times are whole microseconds. The end is the first one at
  // or after the machine's time, never before it: a replay's last wait then
  // reaches the very moment the session's did, rather than ending the run
  // short of it. Input stamped ahead of the machine's time, not yet taken
  // in, stays in the script.
  constexpr int64_t kNsPerUs = 1000;
  const int64_t end =
      std::max((now_ns + kNsPerUs - 1) / kNsPerUs * kNsPerUs, last_stamp_ns_);
  const std::string text = recording_->Text(end);
  errno = 0;
  if (!ReplaceFileAtomically(path.c_str(),
                             reinterpret_cast<const uint8_t*>(text.data()),
                             text.size())) {
    std::fprintf(stderr, "glinter: cannot write %s: %s\n",
                 QuotedName(path).c_str(),
                 errno != 0 ? std::strerror(errno) : "write failed");
    return false;
  }
  return true;
}

}  // namespace pc::window
