// The player's gamepads in the window, through SDL's game controller
// support: every pad SDL knows a layout for, plugged in before the start
// or while the game runs, feeds one GamepadInput (gamepad_input.h), which
// turns it into the mouse's and the keyboard's input.
//
// SDL knows the layouts of the common pads itself; more come from the
// SDL_GAMECONTROLLERCONFIG variable (mapping lines), the file the
// SDL_GAMECONTROLLERCONFIG_FILE variable names, and a file of mapping
// lines given to Open (gamecontrollerdb.txt beside glinter.conf).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include "machine/core/gamepad/gamepad_input.h"

namespace pc::window {

class WindowGamepads {
 public:
  explicit WindowGamepads(const PadBindings& bindings) : input_(bindings) {}
  ~WindowGamepads() { Close(); }
  WindowGamepads(const WindowGamepads&) = delete;
  WindowGamepads& operator=(const WindowGamepads&) = delete;

  // Starts SDL's game controller support, with the mapping lines of
  // `mappings_path` too when that file exists (a missing file is no
  // error; a bad one is reported on standard error). The pads there are
  // arrive as SDL's device events, as pads plugged in later do.
  void Open(const std::string& mappings_path);
  void Close();

  // Takes a game controller event; false for any other.
  bool Handle(const SDL_Event& event, GamepadInput::Output& out);

  // The translator (for what the program reads, the arrow, the keyboard).
  GamepadInput& input() { return input_; }
  int open_count() const { return static_cast<int>(pads_.size()); }

 private:
  void Add(int device_index);
  void Remove(SDL_JoystickID id, GamepadInput::Output& out);

  GamepadInput input_;
  bool open_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  bool trigger_held_[2] = {false, false};
};

}  // namespace pc::window
