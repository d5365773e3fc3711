/*
 * Turns dial steps into plain keystrokes while keeping a running model of the name field. Turn and
 * Erase type through the caller's callback; Typed sends nothing and only adjusts the model for a
 * key the player pressed. They share turning_ and letters_, which must stay in step with the field
 * or a Backspace would hit the wrong letter.
 */
#include "machine/core/gamepad/name_dial.h"

#include <algorithm>
#include <string_view>

namespace pc {

namespace {

// The letters of a name, in the dial's order.
constexpr std::string_view kRing = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
constexpr int kRingSize = static_cast<int>(kRing.size());

// Set-1 scan codes of A..Z by their places on the keyboard.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                 36, 37, 38, 50, 49, 24, 25, 16, 19,
                                 31, 20, 22, 47, 17, 45, 21, 44};
constexpr int kSpaceScan = 57;
constexpr int kBackspaceScan = 14;
constexpr int kBackspaceCharacter = 8;
constexpr int kEnterScan = 28;

bool IsLetterScan(int scan) {
  return scan == kSpaceScan ||
         std::find(std::begin(kLetterScan), std::end(kLetterScan), scan) !=
             std::end(kLetterScan);
}

}  // namespace

LetterKey KeyOfLetter(char letter) {
  if (letter >= 'A' && letter <= 'Z') {
    return {kLetterScan[letter - 'A'], letter - 'A' + 'a'};
  }
  return {kSpaceScan, ' '};
}

void NameDial::Turn(int delta, const TypeKey& type) {
  used_ = true;
  int next;
  if (turning_ < 0) {
    // A new cell: none when the field is full.
    if (letters_ >= kFieldLength) return;
    next = delta > 0 ? 0 : kRingSize - 1;
    ++letters_;
  } else {
    // C++ remainders keep the sign, hence the added kRingSize: from A (0), a delta of -1 gives -1
    // + 27 = 26, the space.
    next = ((turning_ + delta) % kRingSize + kRingSize) % kRingSize;
    // One letter goes and one comes, so letters_ stays as it is.
    type(kBackspaceScan, kBackspaceCharacter);
  }
  const LetterKey key = KeyOfLetter(kRing[static_cast<size_t>(next)]);
  type(key.scan, key.character);
  turning_ = next;
}

void NameDial::Erase(const TypeKey& type) {
  used_ = true;
  type(kBackspaceScan, kBackspaceCharacter);
  letters_ = std::max(0, letters_ - 1);
  turning_ = -1;
}

void NameDial::Typed(int scan) {
  turning_ = -1;
  if (IsLetterScan(scan)) {
    letters_ = std::min(kFieldLength, letters_ + 1);
  } else if (scan == kBackspaceScan) {
    // Backspace on an empty field must not drive the count below zero.
    letters_ = std::max(0, letters_ - 1);
  } else if (scan == kEnterScan) {
    letters_ = 0;
  }
}

void NameDial::Reset() {
  turning_ = -1;
  letters_ = 0;
  used_ = false;
}

}  // namespace pc
