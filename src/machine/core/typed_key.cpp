#include "machine/core/typed_key.h"

#include "machine/core/keyboard.h"

namespace pc {

namespace {

// The letter rows of the 101/102-key keyboard: Q to ], A to ' and the key
// beside Enter (0x2B, also the 102-key keyboard's #), Z to /. The 102-key
// keyboard's extra key left of Z (0x56) types a sign on the common
// layouts, and keeps its place.
bool InLetterRows(const KeyPlace& place) {
  if (place.grey || place.keypad_enter || place.keypad_divide) return false;
  const int s = place.scan;
  return (s >= 0x10 && s <= 0x1B) || (s >= 0x1E && s <= 0x28) || s == 0x2B ||
         (s >= 0x2C && s <= 0x35);
}

// The plain letter of a Latin-1 letter U+00C0..U+00FF, lower case; 0 for
// the signs among them (multiplication, division) and thorn.
char32_t PlainLatin1Letter(char32_t c) {
  static constexpr char kPlain[] =
      "aaaaaaaceeeeiiiidnooooo\0ouuuuy\0s"   // U+00C0..U+00DF
      "aaaaaaaceeeeiiiidnooooo\0ouuuuy\0y";  // U+00E0..U+00FF
  return static_cast<unsigned char>(kPlain[c - 0xC0]);
}

// The US keys whose signs a letter-row key may stand for: never a digit
// key, so that no key of the letter rows can press a pad.
constexpr int kPunctuationScans[] = {0x0C, 0x0D, 0x1A, 0x1B, 0x27, 0x28,
                                     0x29, 0x2B, 0x33, 0x34, 0x35};

// The US place of the key that types the ASCII `c` (either case, either
// Shift state); 0 when it is no letter and no punctuation key's sign.
int UsScanOf(char32_t c) {
  if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  if (c >= 'a' && c <= 'z') {
    for (int scan = 0x10; scan <= 0x32; ++scan) {
      if (UsLayoutCharacter(scan, false) == c) return scan;
    }
  }
  for (int scan : kPunctuationScans) {
    if (UsLayoutCharacter(scan, false) == c ||
        UsLayoutCharacter(scan, true) == c) {
      return scan;
    }
  }
  return 0;
}

}  // namespace

KeyPlace PlaceOfTypedKey(KeyPlace place, char32_t typed) {
  if (!InLetterRows(place)) return place;
  if (typed >= 0xC0 && typed <= 0xFF) typed = PlainLatin1Letter(typed);
  if (typed == 0 || typed > 0x7E) return place;
  const int scan = UsScanOf(typed);
  return scan != 0 ? KeyPlace{scan} : place;
}

}  // namespace pc
