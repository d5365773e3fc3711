#include "machine/core/keyboard.h"

namespace pc {

namespace {

// Set-1 scan codes 0x00..0x39 of the US layout: unshifted and shifted
// characters. Keys without a character (Shift, Ctrl, Alt, ...) have 0.
struct KeyCharacters {
  char plain;
  char shifted;
};

constexpr KeyCharacters kUsLayout[0x3A] = {
    {0, 0},     {27, 27},    {'1', '!'}, {'2', '@'}, {'3', '#'},  {'4', '$'},
    {'5', '%'}, {'6', '^'},  {'7', '&'}, {'8', '*'}, {'9', '('},  {'0', ')'},
    {'-', '_'}, {'=', '+'},  {8, 8},     {9, 0},     {'q', 'Q'},  {'w', 'W'},
    {'e', 'E'}, {'r', 'R'},  {'t', 'T'}, {'y', 'Y'}, {'u', 'U'},  {'i', 'I'},
    {'o', 'O'}, {'p', 'P'},  {'[', '{'}, {']', '}'}, {13, 13},    {0, 0},
    {'a', 'A'}, {'s', 'S'},  {'d', 'D'}, {'f', 'F'}, {'g', 'G'},  {'h', 'H'},
    {'j', 'J'}, {'k', 'K'},  {'l', 'L'}, {';', ':'}, {'\'', '"'}, {'`', '~'},
    {0, 0},     {'\\', '|'}, {'z', 'Z'}, {'x', 'X'}, {'c', 'C'},  {'v', 'V'},
    {'b', 'B'}, {'n', 'N'},  {'m', 'M'}, {',', '<'}, {'.', '>'},  {'/', '?'},
    {0, 0},     {'*', '*'},  {0, 0},     {' ', ' '},
};

}  // namespace

uint8_t UsLayoutCharacter(int scan, bool shifted) {
  if (scan < 0 || scan >= 0x3A) return 0;
  const KeyCharacters& key = kUsLayout[scan];
  return static_cast<uint8_t>(shifted ? key.shifted : key.plain);
}

}  // namespace pc
