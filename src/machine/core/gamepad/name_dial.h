// Spelling a name with a gamepad, through the keyboard the name entry
// reads. The game shows each letter typed in the next cell of its field
// and erases the last one on Backspace; the dial turns the letter in the
// last cell by erasing it and typing the next one, so the field always
// shows the letter being chosen, and what is stored is what was shown.
//
//   up / down    the next / previous letter in the cell being chosen
//                (A..Z, then a space; the first press types A, or the
//                space going down)
//   fix          keep that letter; the next up or down starts a new cell
//   erase        Backspace: the last letter goes, the cell before stays
//
// The dial counts the letters in the field (its own and those typed on
// the keyboard) so that it never turns a letter in a field that is full:
// there the game ignores the letter typed, and a Backspace would eat the
// last one.
#pragma once

#include <functional>

namespace pc {

class NameDial {
 public:
  // Types one keystroke: set-1 scan code and character code.
  using TypeKey = std::function<void(int scan, int character)>;

  // The name field holds this many letters at most.
  static constexpr int kFieldLength = 16;

  // Turns the letter in the cell being chosen by `delta` (+1 up, -1 down).
  void Turn(int delta, const TypeKey& type);
  // Keeps the letter being chosen.
  void Fix() { turning_ = -1; }
  // Erases the last letter.
  void Erase(const TypeKey& type);
  // A key typed on the keyboard (its scan code): the field changed
  // without the dial.
  void Typed(int scan);
  // A new field (or none): nothing typed, nothing being chosen.
  void Reset();
  // Whether the dial turned or erased since the last Reset.
  bool used() const { return used_; }

 private:
  int turning_ = -1;  // the letter being chosen (index in the ring), or -1
  int letters_ = 0;   // letters in the field
  bool used_ = false;
};

// The keystroke of `letter` ('A'..'Z' or ' ') on a PC keyboard: scan code
// by its US place and its lower-case character.
struct LetterKey {
  int scan;
  int character;
};
LetterKey KeyOfLetter(char letter);

}  // namespace pc
