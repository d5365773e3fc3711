/*
 * Turns the button names of `gamepad:` bindings into a list and lays that list over the default
 * layout. AddButtonBinding answers with an empty string on success and refuses a button that
 * already serves another action, so a list it built holds a button once at most.
 */
#include "machine/window/gamepad_bindings.h"

#include <algorithm>
#include <utility>

namespace pc::window {

namespace {

constexpr std::pair<const char*, PadAction> kSettings[] = {
    {"pad1", PadAction::kBlue},     {"pad2", PadAction::kRed},
    {"pad3", PadAction::kYellow},   {"pad4", PadAction::kGreen},
    {"escape", PadAction::kEscape},
};

// Turns an action back into its setting's name, for the message about a taken button; an action
// outside the table gives an empty name.
const char* SettingOf(PadAction action) {
  for (const auto& [name, a] : kSettings) {
    if (a == action) return name;
  }
  return "";
}

}  // namespace

const char* const kGamepadBindingNames =
    "a, b, x, y, back, start, guide, lb, rb, lt, rt, l3, r3, dpad_up, "
    "dpad_down, dpad_left, dpad_right";

std::string AddButtonBinding(const std::string& name, PadAction to,
                             std::vector<ButtonBinding>& buttons) {
  const std::optional<PadButton> button = PadButtonNamed(name);
  if (!button) {
    return "wants a gamepad button's name (\"" + name + "\" is none of " +
           kGamepadBindingNames + ")";
  }
  for (const ButtonBinding& bound : buttons) {
    if (bound.button != *button) continue;
    if (bound.to == to) return "";  // named twice: once is enough
    return "gamepad:" + name + " is bound to " + SettingOf(bound.to) +
           " already";
  }
  buttons.push_back({*button, to});
  return "";
}

PadBindings PadBindingsWith(const std::vector<ButtonBinding>& buttons) {
  PadBindings bindings = PadBindings::Defaults();
  // Buttons that are not in the list keep their default action.
  for (const ButtonBinding& bound : buttons) {
    bindings.action[static_cast<size_t>(bound.button)] = bound.to;
  }
  return bindings;
}

}  // namespace pc::window
