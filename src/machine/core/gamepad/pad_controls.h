// A gamepad's controls, named by their place on a standard pad (SDL's game
// controller and the browser's "standard" mapping both lay a pad out so),
// and what the game makes of them: the pads' keys and Esc, which the
// player may bind to other buttons.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pc {

// In SDL's order (SDL_GameControllerButton), then the two triggers, which
// both report as axes and are taken as buttons once pressed half way.
enum class PadButton : int {
  kSouth,  // A on an Xbox pad, cross on a PlayStation one
  kEast,   // B, circle
  kWest,   // X, square
  kNorth,  // Y, triangle
  kBack,
  kGuide,
  kStart,
  kLeftStick,
  kRightStick,
  kLeftShoulder,
  kRightShoulder,
  kUp,  // the d-pad
  kDown,
  kLeft,
  kRight,
  kLeftTrigger,
  kRightTrigger,
  kCount
};
constexpr int kPadButtonCount = static_cast<int>(PadButton::kCount);

// The left stick, -1 (left, up) to 1 (right, down); the right stick moves
// the arrow as well.
enum class PadAxis : int { kLeftX, kLeftY, kRightX, kRightY, kCount };
constexpr int kPadAxisCount = static_cast<int>(PadAxis::kCount);

// What a button can be bound to while the game reads the keyboard: the
// four pads (left to right) and Esc.
enum class PadAction : int { kNone, kBlue, kRed, kYellow, kGreen, kEscape };

// Which action each button gives; the defaults follow the pads on
// screen: the face buttons read left to right (west, then the top and
// bottom ones, then east) are the pads left to right, and Start is Esc.
struct PadBindings {
  std::array<PadAction, kPadButtonCount> action{};
  static PadBindings Defaults();
};

// A button by the name a settings file gives it ("a", "b", "x", "y",
// "south", "start", "lb", "dpad_up", ...), or nothing.
std::optional<PadButton> PadButtonNamed(std::string_view name);
// The name a button is written with in a settings file.
std::string_view PadButtonName(PadButton button);

}  // namespace pc
