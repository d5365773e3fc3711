/*
 * Translates between pad buttons and their settings names, and supplies the default bindings. One
 * table serves both directions: PadButtonNamed searches it by lower-cased name and PadButtonName
 * by button. Each takes the first match, so the order of a button's rows decides which name is
 * written back.
 */
#include "machine/core/gamepad/pad_controls.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace pc {

namespace {

struct Named {
  std::string_view name;
  PadButton button;
};

// The first name of each button is the one written back; the others are
// the names players know from other pads.
constexpr Named kNames[] = {
    {"a", PadButton::kSouth},          {"south", PadButton::kSouth},
    {"cross", PadButton::kSouth},      {"b", PadButton::kEast},
    {"east", PadButton::kEast},        {"circle", PadButton::kEast},
    {"x", PadButton::kWest},           {"west", PadButton::kWest},
    {"square", PadButton::kWest},      {"y", PadButton::kNorth},
    {"north", PadButton::kNorth},      {"triangle", PadButton::kNorth},
    {"back", PadButton::kBack},        {"select", PadButton::kBack},
    {"guide", PadButton::kGuide},      {"start", PadButton::kStart},
    {"l3", PadButton::kLeftStick},     {"r3", PadButton::kRightStick},
    {"lb", PadButton::kLeftShoulder},  {"l1", PadButton::kLeftShoulder},
    {"rb", PadButton::kRightShoulder}, {"r1", PadButton::kRightShoulder},
    {"dpad_up", PadButton::kUp},       {"dpad_down", PadButton::kDown},
    {"dpad_left", PadButton::kLeft},   {"dpad_right", PadButton::kRight},
    {"lt", PadButton::kLeftTrigger},   {"l2", PadButton::kLeftTrigger},
    {"rt", PadButton::kRightTrigger},  {"r2", PadButton::kRightTrigger},
};

}  // namespace

// Buttons not assigned here stay at kNone, because the array is value-initialised and kNone is
// zero.
PadBindings PadBindings::Defaults() {
  PadBindings b;
  b.action[static_cast<size_t>(PadButton::kWest)] = PadAction::kBlue;
  b.action[static_cast<size_t>(PadButton::kNorth)] = PadAction::kRed;
  b.action[static_cast<size_t>(PadButton::kSouth)] = PadAction::kYellow;
  b.action[static_cast<size_t>(PadButton::kEast)] = PadAction::kGreen;
  b.action[static_cast<size_t>(PadButton::kStart)] = PadAction::kEscape;
  return b;
}

std::optional<PadButton> PadButtonNamed(std::string_view name) {
  std::string lower(name);
  // tolower is undefined for negative values other than EOF, so each character passes through as
  // unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  for (const Named& n : kNames) {
    if (n.name == lower) return n.button;
  }
  // Only case is forgiven: "LB" matches, while " lb" or an empty name ends here.
  return std::nullopt;
}

std::string_view PadButtonName(PadButton button) {
  for (const Named& n : kNames) {
    // For kSouth this gives "a", since "south" and "cross" stand later in the table.
    if (n.button == button) return n.name;
  }
  return "";
}

}  // namespace pc
