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

// What a US keyboard's key types, as KeyboardEvent.key would say.
char32_t UsKey(const char* code, KeyModifiers mods) {
  const std::string c = code;
  if (c.size() == 4 && c.rfind("Key", 0) == 0) {
    const bool upper = mods.shift != mods.caps_lock;
    return static_cast<char32_t>(upper ? c[3] : c[3] - 'A' + 'a');
  }
  if (c.size() == 6 && c.rfind("Digit", 0) == 0) {
    return static_cast<char32_t>(c[5]);
  }
  return 0;
}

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
    const auto got = BiosKeystrokeForKey(c.code, UsKey(c.code, c.mods), c.mods);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->scan, c.expected->scan);
    EXPECT_EQ(got->character, c.expected->character);
  }
}

// Keys of French (AZERTY), German (QWERTZ) and Dvorak keyboards, as the
// browser names them: KeyboardEvent.code is the place, .key what the
// layout types there. The digit row keeps its place (the pads), the
// letter rows give the letter the key shows.
TEST(WebKeys, LetterRowsFollowThePlayersLayout) {
  struct LayoutCase {
    const char* what;
    const char* code;
    char32_t typed;  // .key's one character; 0 for a named key ("Dead")
    int scan;
  } cases[] = {
      {"fr a", "KeyQ", U'a', 0x1E},
      {"fr A with Shift", "KeyQ", U'A', 0x1E},
      {"fr q", "KeyA", U'q', 0x10},
      {"fr z", "KeyW", U'z', 0x2C},
      {"fr w", "KeyZ", U'w', 0x11},
      {"fr m", "Semicolon", U'm', 0x32},
      {"fr comma is no M", "KeyM", U',', 0x33},
      {"fr ! keeps its place", "Slash", U'!', 0x35},
      {"fr u grave: U", "Quote", U'\u00f9', 0x16},
      {"fr dead circumflex keeps its place", "BracketLeft", 0, 0x1A},
      {"fr e circumflex after it: E", "KeyE", U'\u00ea', 0x12},
      {"fr & is the key 1", "Digit1", U'&', 0x02},
      {"fr e acute is the key 2", "Digit2", U'\u00e9', 0x03},
      {"fr ' is the key 4", "Digit4", U'\'', 0x05},
      {"de z", "KeyY", U'z', 0x2C},
      {"de y", "KeyZ", U'y', 0x15},
      {"de u umlaut: U", "BracketLeft", U'\u00fc', 0x16},
      {"de o umlaut: O", "Semicolon", U'\u00f6', 0x18},
      {"de a umlaut: A", "Quote", U'\u00e4', 0x1E},
      {"de sharp s keeps its digit-row place", "Minus", U'\u00df', 0x0C},
      {"de minus", "Slash", U'-', 0x0C},
      {"de # keeps its place", "Backslash", U'#', 0x2B},
      {"de less-than keeps its place", "IntlBackslash", U'<', 0x56},
      {"dvorak apostrophe is no Q", "KeyQ", U'\'', 0x28},
      {"dvorak p", "KeyR", U'p', 0x19},
      {"dvorak s", "Semicolon", U's', 0x1F},
      {"dvorak e", "KeyD", U'e', 0x12},
      {"cyrillic keeps the place", "KeyQ", U'\u0439', 0x10},
      {"Esc", "Escape", 0, 0x01},
      {"Enter", "Enter", 0, 0x1C},
      {"Backspace", "Backspace", 0, 0x0E},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto got = BiosKeystrokeForKey(c.code, c.typed, kPlain);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->scan, c.scan);
  }
}

}  // namespace
}  // namespace pc::web
