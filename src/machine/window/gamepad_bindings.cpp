#include "machine/window/gamepad_bindings.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace pc::window {

namespace {

constexpr std::pair<const char*, PadAction> kSettings[] = {
    {"pad1", PadAction::kBlue},     {"pad2", PadAction::kRed},
    {"pad3", PadAction::kYellow},   {"pad4", PadAction::kGreen},
    {"escape", PadAction::kEscape},
};

const char* SettingOf(PadAction action) {
  for (const auto& [name, a] : kSettings) {
    if (a == action) return name;
  }
  return "";
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string Lower(std::string s) {
  for (char& c : s) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return s;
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

std::optional<PadAction> PadActionOfSetting(const std::string& setting) {
  for (const auto& [name, action] : kSettings) {
    if (setting == name) return action;
  }
  return std::nullopt;
}

std::string ParseButtonBindings(PadAction target, const std::string& value,
                                std::vector<ButtonBinding>& buttons) {
  std::vector<ButtonBinding> parsed;
  for (const ButtonBinding& bound : buttons) {
    if (bound.to != target) parsed.push_back(bound);
  }
  if (!Trim(value).empty()) {
    for (size_t start = 0;;) {
      const size_t comma = value.find(',', start);
      const std::string item = Trim(value.substr(start, comma - start));
      const size_t colon = item.find(':');
      const std::string kind =
          colon == std::string::npos ? "" : Lower(Trim(item.substr(0, colon)));
      if (kind != "gamepad") {
        return "wants gamepad:NAME, gamepad:NAME ... (\"" + item +
               "\" is not one)";
      }
      const std::string wrong =
          AddButtonBinding(Trim(item.substr(colon + 1)), target, parsed);
      if (!wrong.empty()) return wrong;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  buttons = parsed;
  return "";
}

PadBindings PadBindingsWith(const std::vector<ButtonBinding>& buttons) {
  PadBindings bindings = PadBindings::Defaults();
  for (const ButtonBinding& bound : buttons) {
    bindings.action[static_cast<size_t>(bound.button)] = bound.to;
  }
  return bindings;
}

}  // namespace pc::window
