#include "machine/web/web_keys.h"

#include "machine/keyboard.h"

namespace pc::web {

namespace {

struct ScanEntry {
  std::string_view code;
  int scan;
  bool grey;  // the cursor block: no character, whatever Num Lock says
};

// Key places of the 101/102-key PC keyboard, by the names the browser
// gives them.
constexpr ScanEntry kScanTable[] = {
    {"Escape", 0x01, false},
    {"Digit1", 0x02, false}, {"Digit2", 0x03, false}, {"Digit3", 0x04, false},
    {"Digit4", 0x05, false}, {"Digit5", 0x06, false}, {"Digit6", 0x07, false},
    {"Digit7", 0x08, false}, {"Digit8", 0x09, false}, {"Digit9", 0x0A, false},
    {"Digit0", 0x0B, false}, {"Minus", 0x0C, false}, {"Equal", 0x0D, false},
    {"Backspace", 0x0E, false}, {"Tab", 0x0F, false},
    {"KeyQ", 0x10, false}, {"KeyW", 0x11, false}, {"KeyE", 0x12, false},
    {"KeyR", 0x13, false}, {"KeyT", 0x14, false}, {"KeyY", 0x15, false},
    {"KeyU", 0x16, false}, {"KeyI", 0x17, false}, {"KeyO", 0x18, false},
    {"KeyP", 0x19, false}, {"BracketLeft", 0x1A, false},
    {"BracketRight", 0x1B, false}, {"Enter", 0x1C, false},
    {"ControlLeft", 0x1D, false},
    {"KeyA", 0x1E, false}, {"KeyS", 0x1F, false}, {"KeyD", 0x20, false},
    {"KeyF", 0x21, false}, {"KeyG", 0x22, false}, {"KeyH", 0x23, false},
    {"KeyJ", 0x24, false}, {"KeyK", 0x25, false}, {"KeyL", 0x26, false},
    {"Semicolon", 0x27, false}, {"Quote", 0x28, false},
    {"Backquote", 0x29, false}, {"ShiftLeft", 0x2A, false},
    {"Backslash", 0x2B, false},
    {"KeyZ", 0x2C, false}, {"KeyX", 0x2D, false}, {"KeyC", 0x2E, false},
    {"KeyV", 0x2F, false}, {"KeyB", 0x30, false}, {"KeyN", 0x31, false},
    {"KeyM", 0x32, false}, {"Comma", 0x33, false}, {"Period", 0x34, false},
    {"Slash", 0x35, false}, {"ShiftRight", 0x36, false},
    {"NumpadMultiply", 0x37, false}, {"AltLeft", 0x38, false},
    {"Space", 0x39, false}, {"CapsLock", 0x3A, false},
    {"F1", 0x3B, false}, {"F2", 0x3C, false}, {"F3", 0x3D, false},
    {"F4", 0x3E, false}, {"F5", 0x3F, false}, {"F6", 0x40, false},
    {"F7", 0x41, false}, {"F8", 0x42, false}, {"F9", 0x43, false},
    {"F10", 0x44, false}, {"NumLock", 0x45, false},
    {"ScrollLock", 0x46, false},
    {"Numpad7", 0x47, false}, {"Numpad8", 0x48, false},
    {"Numpad9", 0x49, false}, {"NumpadSubtract", 0x4A, false},
    {"Numpad4", 0x4B, false}, {"Numpad5", 0x4C, false},
    {"Numpad6", 0x4D, false}, {"NumpadAdd", 0x4E, false},
    {"Numpad1", 0x4F, false}, {"Numpad2", 0x50, false},
    {"Numpad3", 0x51, false}, {"Numpad0", 0x52, false},
    {"NumpadDecimal", 0x53, false}, {"IntlBackslash", 0x56, false},
    {"F11", 0x57, false}, {"F12", 0x58, false},
    // Grey keys.
    {"NumpadEnter", 0x1C, false}, {"ControlRight", 0x1D, false},
    {"NumpadDivide", 0x35, false}, {"AltRight", 0x38, false},
    {"Home", 0x47, true}, {"ArrowUp", 0x48, true}, {"PageUp", 0x49, true},
    {"ArrowLeft", 0x4B, true}, {"ArrowRight", 0x4D, true},
    {"End", 0x4F, true}, {"ArrowDown", 0x50, true},
    {"PageDown", 0x51, true}, {"Insert", 0x52, true},
    {"Delete", 0x53, true},
};

const ScanEntry* Find(std::string_view code) {
  for (const ScanEntry& entry : kScanTable) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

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
    case '[': return 0x1B;
    case '\\': return 0x1C;
    case ']': return 0x1D;
    case '6': return 0x1E;
    case '-': return 0x1F;
    case '2': return 0x00;
    case 13: return 10;   // Ctrl+Enter: line feed
    case 8: return 127;   // Ctrl+Backspace: DEL
    case 27: return 27;
    case ' ': return ' ';
    default: return -1;
  }
}

}  // namespace

int Set1ScanCodeForCode(std::string_view code) {
  const ScanEntry* entry = Find(code);
  return entry ? entry->scan : 0;
}

std::optional<Keystroke> BiosKeystrokeForCode(std::string_view code,
                                              KeyModifiers mods) {
  const ScanEntry* entry = Find(code);
  if (!entry || IsModifierScan(entry->scan)) return std::nullopt;
  const int scan = entry->scan;
  if (code == "NumpadEnter") return Keystroke{scan, mods.alt ? 0 : 13};
  if (code == "NumpadDivide") return Keystroke{scan, mods.alt ? 0 : '/'};
  // Function keys, the grey cursor block and Alt combinations carry no
  // character.
  if (mods.alt || entry->grey || scan >= 0x3B) {
    if (scan >= 0x47 && scan <= 0x53 && !entry->grey && !mods.alt) {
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
  const bool shifted = IsLetterScan(scan) ? mods.shift != mods.caps_lock
                                          : mods.shift;
  return Keystroke{scan, UsLayoutCharacter(scan, shifted)};
}

}  // namespace pc::web
