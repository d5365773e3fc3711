#include "machine/window/gamepad_bindings.h"

#include <sstream>
#include <utility>

namespace pc::window {

namespace {

constexpr std::pair<const char*, PadAction> kActions[] = {
    {"gamepad_blue", PadAction::kBlue},
    {"gamepad_red", PadAction::kRed},
    {"gamepad_yellow", PadAction::kYellow},
    {"gamepad_green", PadAction::kGreen},
    {"gamepad_escape", PadAction::kEscape},
};

}  // namespace

bool ApplyGamepadBinding(const std::string& key, const std::string& value,
                         PadBindings& bindings, std::string& problem) {
  problem.clear();
  PadAction action = PadAction::kNone;
  for (const auto& [name, a] : kActions) {
    if (key == name) action = a;
  }
  if (action == PadAction::kNone) return false;
  PadBindings bound = bindings;
  for (PadAction& a : bound.action) {
    if (a == action) a = PadAction::kNone;
  }
  std::string names = value;
  for (char& c : names) {
    if (c == ',') c = ' ';
  }
  std::istringstream words(names);
  std::string word;
  while (words >> word) {
    const std::optional<PadButton> button = PadButtonNamed(word);
    if (!button) {
      problem =
          "wants gamepad buttons (a b x y, start, back, lb rb lt rt, "
          "l3 r3, dpad_up ...), not \"" +
          word + "\"";
      return true;
    }
    bound.action[static_cast<size_t>(*button)] = action;
  }
  bindings = bound;
  return true;
}

}  // namespace pc::window
