// The window's gamepads through SDL, without a window: a virtual pad
// plugged in is opened, its buttons and triggers reach the translator, and
// one pulled out while a button is held lets it go.
#include "machine/window/window_gamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Log : public pc::GamepadInput::Output {
 public:
  void Move(int, int) override { events.push_back("move"); }
  void LeftButton(bool down) override {
    events.push_back(down ? "down" : "up");
  }
  void Key(int scan, int) override {
    events.push_back("k" + std::to_string(scan));
  }
  std::vector<std::string> events;
};

// Hands SDL's queued events to the pads until none is left.
void Drain(pc::window::WindowGamepads& pads, Log& log) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) pads.Handle(event, log);
}

TEST(WindowGamepads, PlugPressTriggerAndPull) {
  // No window: the pad's events count without one having the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  pc::window::WindowGamepads pads(pc::PadBindings::Defaults());
  pads.Open("/nonexistent/gamecontrollerdb.txt");
  ASSERT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), SDL_INIT_GAMECONTROLLER);

  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
  desc.button_mask = (1u << desc.nbuttons) - 1;
  desc.axis_mask = (1u << desc.naxes) - 1;
  desc.name = "Glinter test pad";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* joystick = SDL_JoystickOpen(device);
  ASSERT_NE(joystick, nullptr);
  Log log;
  Drain(pads, log);
  EXPECT_EQ(pads.open_count(), 1);

  // The program reads the mouse (nothing observed yet): A and the right
  // trigger are the left button, held while either is held.
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickUpdate();
  Drain(pads, log);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickUpdate();
  Drain(pads, log);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickUpdate();
  Drain(pads, log);
  EXPECT_EQ(log.events, std::vector<std::string>{"down"});

  // Pulled out with the trigger held: the button comes up.
  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(device);
  Drain(pads, log);
  EXPECT_EQ(pads.open_count(), 0);
  EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up"}));
  pads.Close();
}

}  // namespace
