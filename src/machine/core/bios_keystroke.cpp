#include "machine/core/bios_keystroke.h"

#include "machine/core/keyboard.h"

namespace pc {

namespace {

bool IsModifierScan(int scan) {
  return scan == 0x1D || scan == 0x2A || scan == 0x36 || scan == 0x38 ||
         scan == 0x3A || scan == 0x45 || scan == 0x46;
}

bool IsLetterScan(int scan) {
  return (scan >= 0x10 && scan <= 0x19) || (scan >= 0x1E && scan <= 0x26) ||
         (scan >= 0x2C && scan <= 0x32);
}

// The keypad's digit and point keys: their character with Num Lock on.
int KeypadDigit(int scan) {
  static constexpr char kDigits[] = "789-456+1230.";
  return kDigits[scan - 0x47];
}

// The control code a Ctrl combination gives, or -1 when the BIOS stores
// nothing for it.
int ControlCharacter(int scan, int plain) {
  if (IsLetterScan(scan)) return plain & 0x1F;
  switch (plain) {
    case '[':
      return 0x1B;
    case '\\':
      return 0x1C;
    case ']':
      return 0x1D;
    case '6':
      return 0x1E;
    case '-':
      return 0x1F;
    case '2':
      return 0x00;
    case 13:
      return 10;  // Ctrl+Enter: line feed
    case 8:
      return 127;  // Ctrl+Backspace: DEL
    case 27:
      return 27;
    case ' ':
      return ' ';
    default:
      return -1;
  }
}

}  // namespace

std::optional<Keystroke> BiosKeystrokeAt(KeyPlace place, KeyModifiers mods) {
  const int scan = place.scan;
  if (scan == 0 || IsModifierScan(scan)) return std::nullopt;
  if (place.keypad_enter) return Keystroke{scan, mods.alt ? 0 : 13};
  if (place.keypad_divide) return Keystroke{scan, mods.alt ? 0 : '/'};
  // Function keys, the grey cursor block and Alt combinations carry no
  // character.
  if (mods.alt || place.grey || scan >= 0x3B) {
    if (scan >= 0x47 && scan <= 0x53 && !place.grey && !mods.alt) {
      // Keypad: digits with Num Lock (Shift inverts it), cursor keys
      // without; minus and plus always type their sign.
      const bool digits = mods.num_lock != mods.shift;
      const int digit = KeypadDigit(scan);
      if (digit == '-' || digit == '+' || digits) return Keystroke{scan, digit};
    }
    return Keystroke{scan, 0};
  }
  const int plain = UsLayoutCharacter(scan, false);
  if (mods.ctrl) {
    const int control = ControlCharacter(scan, plain);
    if (control < 0) return std::nullopt;
    return Keystroke{scan, control};
  }
  // Caps Lock shifts letters only; Shift inverts it.
  const bool shifted =
      IsLetterScan(scan) ? mods.shift != mods.caps_lock : mods.shift;
  return Keystroke{scan, UsLayoutCharacter(scan, shifted)};
}

}  // namespace pc
