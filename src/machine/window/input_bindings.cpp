/*
 * Reads the binding lists of the settings file and translates key places by them. ParseBindings
 * takes a list apart and hands each item to the function for its kind, which resolves the name and
 * refuses a key or button that already serves another target. It works on a copy, so one bad item
 * leaves the bindings as they were. PadActionOf carries a target over to the gamepad's actions,
 * and BoundPlace looks a place up in the finished list.
 */
#include "machine/window/input_bindings.h"

#include <algorithm>
#include <cctype>

namespace pc::window {

namespace {

// `name` has to be in lower case: KeyNamed lowers the name it is given and then compares for
// equality, so a capital here would never match.
struct NamedKey {
  const char* name;
  KeyPlace place;
};

// Keys by name, other than the letters and digits. The cursor block is
// grey: it shares its scan codes with the keypad, told apart as the BIOS
// does.
const NamedKey kNamedKeys[] = {
    {"escape", {0x01}},
    {"backspace", {0x0E}},
    {"tab", {0x0F}},
    {"enter", {0x1C}},
    {"space", {0x39}},
    {"f1", {0x3B}},
    {"f2", {0x3C}},
    {"f3", {0x3D}},
    {"f4", {0x3E}},
    {"f5", {0x3F}},
    {"f6", {0x40}},
    {"f7", {0x41}},
    {"f8", {0x42}},
    {"f9", {0x43}},
    {"f10", {0x44}},
    {"keypad7", {0x47}},
    {"keypad8", {0x48}},
    {"keypad9", {0x49}},
    {"keypadminus", {0x4A}},
    {"keypad4", {0x4B}},
    {"keypad5", {0x4C}},
    {"keypad6", {0x4D}},
    {"keypadplus", {0x4E}},
    {"keypad1", {0x4F}},
    {"keypad2", {0x50}},
    {"keypad3", {0x51}},
    {"keypad0", {0x52}},
    {"keypadperiod", {0x53}},
    {"keypadmultiply", {0x37}},
    {"keypaddivide", {0x35, false, false, true}},
    {"keypadenter", {0x1C, false, true, false}},
    {"home", {0x47, true}},
    {"up", {0x48, true}},
    {"pageup", {0x49, true}},
    {"left", {0x4B, true}},
    {"right", {0x4D, true}},
    {"end", {0x4F, true}},
    {"down", {0x50, true}},
    {"pagedown", {0x51, true}},
    {"insert", {0x52, true}},
    {"delete", {0x53, true}},
};

// US places of the letters A to Z.
constexpr int kLetterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,
                                  0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31,
                                  0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16,
                                  0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The scan code alone does not name a key: home and keypad7 are both 0x47 and differ in `grey`,
// enter and keypadenter are both 0x1C and differ in `keypad_enter`.
bool SamePlace(const KeyPlace& a, const KeyPlace& b) {
  return a.scan == b.scan && a.grey == b.grey &&
         a.keypad_enter == b.keypad_enter && a.keypad_divide == b.keypad_divide;
}

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes past 0x7F are where char is signed.
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The place of the key called `name`; false for a name of no key.
bool KeyNamed(const std::string& name, KeyPlace& place) {
  const std::string lower = Lower(name);
  if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') {
    // The letter's distance from 'a' is the index: "J" is lowered to 'j', index 9, and gives 0x24.
    place = {kLetterScans[lower[0] - 'a']};
    return true;
  }
  if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') {
    // The digit row runs from 1 to 9 and then 0, so 0 cannot follow the formula: '7' gives 0x02 +
    // 6 = 0x08, '9' gives 0x0A and '0' comes after it at 0x0B.
    place = {lower[0] == '0' ? 0x0B : 0x02 + (lower[0] - '1')};
    return true;
  }
  for (const NamedKey& key : kNamedKeys) {
    if (lower == key.name) {
      place = key.place;
      return true;
    }
  }
  return false;
}

}  // namespace

const char* const kKeyBindingNames =
    "A to Z, 0 to 9, F1 to F10, Keypad0 to Keypad9, KeypadPeriod, "
    "KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadEnter, "
    "Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete, "
    "Space, Tab, Enter, Backspace, Escape";

// Asks BindingSettingName for each name, so the two directions cannot disagree. The match is
// exact, capitals included.
std::optional<GameKey> BindingTarget(const std::string& setting) {
  for (GameKey key : {GameKey::kPad1, GameKey::kPad2, GameKey::kPad3,
                      GameKey::kPad4, GameKey::kEscape}) {
    if (setting == BindingSettingName(key)) return key;
  }
  return std::nullopt;
}

const char* BindingSettingName(GameKey key) {
  switch (key) {
    case GameKey::kPad1:
      return "pad1";
    case GameKey::kPad2:
      return "pad2";
    case GameKey::kPad3:
      return "pad3";
    case GameKey::kPad4:
      return "pad4";
    case GameKey::kEscape:
      return "escape";
  }
  return "";
}

// These pairs have to agree with kSettings in gamepad_bindings.cpp, which turns the action back
// into a setting's name; if they differed, the message about a taken button would name the wrong
// setting.
PadAction PadActionOf(GameKey key) {
  switch (key) {
    case GameKey::kPad1:
      return PadAction::kBlue;
    case GameKey::kPad2:
      return PadAction::kRed;
    case GameKey::kPad3:
      return PadAction::kYellow;
    case GameKey::kPad4:
      return PadAction::kGreen;
    case GameKey::kEscape:
      return PadAction::kEscape;
  }
  return PadAction::kNone;
}

// Relies on kPad1 to kPad4 being the first four values of GameKey, in order: kPad3 is 2 and gives
// 0x04, the key 3.
KeyPlace GameKeyPlace(GameKey key) {
  // Esc is scan code 1, the keys 1 to 4 are 2 to 5.
  return {key == GameKey::kEscape ? 0x01 : 0x02 + static_cast<int>(key)};
}

namespace {

// Adds the key called `name` to `keys` for `target`; returns what is
// wrong, or an empty string.
std::string AddKeyBinding(const std::string& name, GameKey target,
                          std::vector<KeyBinding>& keys) {
  KeyPlace place;
  if (!KeyNamed(name, place)) {
    return "wants a key's name (\"" + name + "\" is none of " +
           kKeyBindingNames + ")";
  }
  for (const KeyBinding& bound : keys) {
    if (!SamePlace(bound.place, place)) continue;
    if (bound.to == target) return "";  // named twice: once is enough
    return "key:" + name + " is bound to " + BindingSettingName(bound.to) +
           " already";
  }
  keys.push_back({place, target});
  return "";
}

}  // namespace

std::string ParseBindings(GameKey target, const std::string& value,
                          InputBindings& bindings) {
  // Starts from the bindings of the other targets only. The new list thus replaces the target's
  // old one and may repeat its keys, while a key held by another target still clashes: after "pad1
  // = key:J", the list "key:J" for pad2 is refused and changes nothing.
  InputBindings parsed;
  for (const KeyBinding& bound : bindings.keys) {
    if (bound.to != target) parsed.keys.push_back(bound);
  }
  for (const ButtonBinding& bound : bindings.buttons) {
    if (bound.to != PadActionOf(target)) parsed.buttons.push_back(bound);
  }
  // The items between the commas; an empty list binds nothing.
  std::vector<std::string> items;
  // A blank value must skip the loop, which yields at least one item. A stray comma does yield an
  // empty item: "key:J," ends with one, and it is refused below for want of a colon.
  if (!Trim(value).empty()) {
    for (size_t start = 0;;) {
      const size_t comma = value.find(',', start);
      // At the last item `comma` is npos; the length is then larger than what remains, and substr
      // stops at the end of the string.
      items.push_back(Trim(value.substr(start, comma - start)));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  for (const std::string& item : items) {
    const size_t colon = item.find(':');
    const std::string kind =
        colon == std::string::npos ? "" : Lower(Trim(item.substr(0, colon)));
    const std::string name =
        colon == std::string::npos ? "" : Trim(item.substr(colon + 1));
    // Each kind of input reads its own names.
    std::string wrong;
    if (kind == "key") {
      wrong = AddKeyBinding(name, target, parsed.keys);
    } else if (kind == "gamepad") {
      wrong = AddButtonBinding(name, PadActionOf(target), parsed.buttons);
    } else {
      wrong = "wants key:NAME or gamepad:NAME, separated by commas (\"" + item +
              "\" is neither)";
    }
    if (!wrong.empty()) return wrong;
  }
  // Reached only when every item was accepted.
  bindings = parsed;
  return "";
}

// The result is not looked up again, so bindings do not chain: with the key 1 bound to pad2, it
// gives the place of key 2 even if that key is itself bound elsewhere.
KeyPlace BoundPlace(const InputBindings& bindings, KeyPlace place) {
  for (const KeyBinding& bound : bindings.keys) {
    if (SamePlace(bound.place, place)) return GameKeyPlace(bound.to);
  }
  return place;
}

}  // namespace pc::window
