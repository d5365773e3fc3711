/*
 * Turns SDL's controller events into calls on one shared GamepadInput, which adds what they become
 * to the caller's output. Open starts the subsystem, then Handle opens and closes pads as device
 * events come and passes on buttons, sticks and triggers. The trigger state is shared too, not
 * kept per pad.
 */
#include "machine/window/window_gamepads.h"

#include <sys/stat.h>

#include <cstdio>

namespace pc::window {

namespace {

// A trigger counts as pressed past half way, and as let go below a
// quarter, so that a finger resting on it does not click twice.
constexpr int kTriggerPress = 16384;
constexpr int kTriggerRelease = 8192;

}  // namespace

void WindowGamepads::Open(const std::string& mappings_path) {
  if (open_) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "glinter: no gamepads: %s\n", SDL_GetError());
    return;
  }
  // Set before the mapping file is read, so a bad file costs only its extra layouts and Close
  // still shuts the subsystem down.
  open_ = true;
  struct stat st {};
  if (!mappings_path.empty() && stat(mappings_path.c_str(), &st) == 0 &&
      SDL_GameControllerAddMappingsFromFile(mappings_path.c_str()) < 0) {
    std::fprintf(stderr, "glinter: %s: %s\n", mappings_path.c_str(),
                 SDL_GetError());
  }
}

void WindowGamepads::Close() {
  // Pads are closed while the subsystem still runs; a second call, as from the destructor, finds
  // nothing left to do.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  open_ = false;
}

void WindowGamepads::Add(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  // An added event carries a device index, a removed one an instance ID, so the map is keyed by
  // the ID.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  // Opening a pad again would raise SDL's reference count, and the single close in Remove would
  // not free it.
  if (pads_.count(id)) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(device_index)) {
    pads_[id] = pad;
  }
}

void WindowGamepads::Remove(SDL_JoystickID id, GamepadInput::Output& out) {
  const auto it = pads_.find(id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  // What the pad held is let go: a button held as it went would stay
  // down for good.
  input_.ReleaseAll(out);
  trigger_held_[0] = trigger_held_[1] = false;
}

bool WindowGamepads::Handle(const SDL_Event& event, GamepadInput::Output& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Add(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Remove(event.cdevice.which, out);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // SDL's buttons are in the order of PadButton's first ones.
      if (event.cbutton.button < SDL_CONTROLLER_BUTTON_MISC1) {
        input_.Button(static_cast<PadButton>(event.cbutton.button),
                      event.type == SDL_CONTROLLERBUTTONDOWN, out);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      const int value = event.caxis.value;
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY:
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY:
          // Scales to about -1 to 1; the lowest value, -32768, lands just below -1.
          input_.Axis(static_cast<PadAxis>(event.caxis.axis), value / 32767.0,
                      out);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
          const int which =
              event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
          bool& held = trigger_held_[which];
          // Only a crossing passes: from rest, 10000 does nothing and 16384 presses; back at 10000
          // it stays held, and 8191 lets go.
          if (held ? value >= kTriggerRelease : value < kTriggerPress) break;
          held = !held;
          input_.Button(
              which == 0 ? PadButton::kLeftTrigger : PadButton::kRightTrigger,
              held, out);
          break;
        }
        default:
          break;
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace pc::window
