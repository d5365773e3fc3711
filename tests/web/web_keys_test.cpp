// Browser key places to the keystrokes the BIOS would store.
#include "machine/web/web_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pc::web {
namespace {

struct KeyCase {
  const char* code;
  KeyModifiers mods;
  std::optional<Keystroke> expected;
};

constexpr KeyModifiers kPlain{};
constexpr KeyModifiers kShift{true, false, false, false, false};
constexpr KeyModifiers kCtrl{false, true, false, false, false};
constexpr KeyModifiers kAlt{false, false, true, false, false};
constexpr KeyModifiers kCaps{false, false, false, true, false};
constexpr KeyModifiers kNum{false, false, false, false, true};

TEST(WebKeys, KeystrokesFollowTheKeyPlaceAndTheModifiers) {
  const KeyCase cases[] = {
      // The colour keys: the digit row by place, whatever Shift says.
      {"Digit1", kPlain, Keystroke{0x02, '1'}},
      {"Digit4", kShift, Keystroke{0x05, '$'}},
      // Letters: Shift and Caps Lock cancel out.
      {"KeyB", kPlain, Keystroke{0x30, 'b'}},
      {"KeyB", kShift, Keystroke{0x30, 'B'}},
      {"KeyB", kCaps, Keystroke{0x30, 'B'}},
      {"KeyB", KeyModifiers{true, false, false, true, false},
       Keystroke{0x30, 'b'}},
      {"KeyC", kCtrl, Keystroke{0x2E, 3}},
      {"KeyC", kAlt, Keystroke{0x2E, 0}},
      {"Enter", kPlain, Keystroke{0x1C, 13}},
      {"Backspace", kPlain, Keystroke{0x0E, 8}},
      {"Escape", kPlain, Keystroke{0x01, 27}},
      {"Space", kPlain, Keystroke{0x39, ' '}},
      // The keypad: digits with Num Lock, cursor keys without; the grey
      // keys share the make code of their keypad twin.
      {"Numpad1", kNum, Keystroke{0x4F, '1'}},
      {"Numpad1", kPlain, Keystroke{0x4F, 0}},
      {"NumpadSubtract", kPlain, Keystroke{0x4A, '-'}},
      {"NumpadEnter", kPlain, Keystroke{0x1C, 13}},
      {"NumpadDivide", kPlain, Keystroke{0x35, '/'}},
      {"ArrowUp", kNum, Keystroke{0x48, 0}},
      {"Delete", kPlain, Keystroke{0x53, 0}},
      {"F1", kPlain, Keystroke{0x3B, 0}},
      {"IntlBackslash", kPlain, Keystroke{0x56, '\0'}},
      // Nothing for modifiers, locks, Ctrl combinations the BIOS drops,
      // and keys a PC keyboard lacks.
      {"ShiftLeft", kPlain, std::nullopt},
      {"CapsLock", kPlain, std::nullopt},
      {"Digit1", kCtrl, std::nullopt},
      {"MetaLeft", kPlain, std::nullopt},
      {"", kPlain, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.code);
    const auto got = BiosKeystrokeForCode(c.code, c.mods);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->scan, c.expected->scan);
    EXPECT_EQ(got->character, c.expected->character);
  }
}

}  // namespace
}  // namespace pc::web
