// The player's mouse and keyboard in the window, handed to the machine as
// stamped input events, and the --record file that keeps every one of them.
//
// Moves are merged until the next button, key or pump, so a fast mouse
// makes one event a pump rather than hundreds; a button already down (or
// up) changes nothing; host key repeat arrives as further keystrokes, as
// the BIOS typematic would make them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "machine/core/backend.h"
#include "machine/replay/session_recording.h"
#include "machine/window/input_bindings.h"

namespace pc::window {

class WindowInput {
 public:
  // The machine time each event is stamped with as it is queued.
  using Stamp = std::function<int64_t()>;
  explicit WindowInput(Stamp stamp) : stamp_(std::move(stamp)) {}

  // Where input goes (the machine); input before this is dropped.
  void Connect(InputSink* sink) { sink_ = sink; }
  // Keeps every event queued from now on for --record, in a script that
  // starts with the session's clock, FM card and display.
  void StartRecording(int64_t start_epoch_seconds, bool fm_card, bool display);

  // The pointer is at (`x`, `y`) in driver units; handed over at the next
  // flush unless it is where the machine already has it.
  void NoteMouseAt(int x, int y);
  void FlushPendingMove();
  // A button (SDL's number) went down or up, with the pointer at (`x`, `y`)
  // in driver units.
  void Button(uint8_t sdl_button, bool down, int x, int y);
  // Other keys for the game's own (the settings file's pad1..pad4 and
  // escape).
  void SetBindings(const InputBindings& bindings) { bindings_ = bindings; }
  // A key of the game, with its modifiers (the window's own keys are
  // taken out before). It reaches the machine, and the recording, as the
  // PC key the game is to see: a letter as the player's layout types it,
  // a bound key as the game key it stands for. Returns the scan code
  // queued, or 0.
  int Key(const SDL_KeyboardEvent& key);
  // What a gamepad became: the arrow to (`x`, `y`), the left button where
  // the arrow is, a keystroke.
  void PadMove(int x, int y);
  void PadLeftButton(bool down);
  void PadKey(int scan, int character);
  // The focus went: a button still held would stay down for good, so it
  // is released.
  void ReleaseHeldButtons();
  // The user closed the window: the machine ends at its next poll.
  void Close();

  // True once the window was closed.
  bool close_queued() const { return close_queued_; }
  // True when every event is kept for --record.
  bool recording() const { return recording_.has_value(); }
  // Whether a key (of the game) or a button press came since
  // ClearKeyOrPress.
  bool key_or_press() const { return key_or_press_; }
  void ClearKeyOrPress() { key_or_press_ = false; }

  // Writes the recording, if one is kept, to `path`, ended at machine time
  // `now_ns` (the whole microsecond at or after it) or at its last event, if
  // that is later. False when it could not be written; the reason is
  // reported on standard error.
  bool WriteRecording(const std::string& path, int64_t now_ns);

 private:
  void Queue(InputEvent::Kind kind, int a, int b);
  // The button of driver bit `bit` went down or up where the arrow is.
  void ButtonHere(int bit, bool down);

  Stamp stamp_;
  InputBindings bindings_;
  InputSink* sink_ = nullptr;
  std::optional<SessionRecording> recording_;
  int64_t last_stamp_ns_ = 0;
  bool close_queued_ = false;
  bool key_or_press_ = false;
  int queued_x_ = -1;  // the last position handed to the machine
  int queued_y_ = -1;
  bool move_pending_ = false;
  int pending_x_ = 0;
  int pending_y_ = 0;
  int held_buttons_ = 0;
};

}  // namespace pc::window
