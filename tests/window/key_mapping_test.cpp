/*
 * Checks the three steps that turn an SDL key into what the game's keyboard sees. Set1ScanCode
 * goes from a key's position to its scan code, BiosKeystroke adds the character that the held
 * modifiers give, and GamePlaceOf picks the position from the player's layout where letters are
 * concerned. Each test walks a table of cases and names the failing one in its message. The
 * functions are called directly with plain values, so no window or display is opened.
 */
#include "machine/window/key_mapping.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

namespace {

using pc::window::BiosKeystroke;
using pc::window::GamePlaceOf;
using pc::window::KeyModifiers;
using pc::window::Set1ScanCode;

// Two keys may share a number: Return and keypad Enter both give 0x1C, so the scan code alone
// cannot tell them apart.
TEST(Set1ScanCode, KeyPositions) {
  struct Case {
    SDL_Scancode sdl;
    // Zero means the key has no scan code here, as for the Application key, which also yields no
    // keystroke further down.
    int scan;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, 0x01},    {SDL_SCANCODE_1, 0x02},
      {SDL_SCANCODE_2, 0x03},         {SDL_SCANCODE_3, 0x04},
      {SDL_SCANCODE_4, 0x05},         {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
      {SDL_SCANCODE_Q, 0x10},         {SDL_SCANCODE_P, 0x19},
      {SDL_SCANCODE_RETURN, 0x1C},    {SDL_SCANCODE_A, 0x1E},
      {SDL_SCANCODE_L, 0x26},         {SDL_SCANCODE_Z, 0x2C},
      {SDL_SCANCODE_M, 0x32},         {SDL_SCANCODE_SLASH, 0x35},
      {SDL_SCANCODE_SPACE, 0x39},     {SDL_SCANCODE_F1, 0x3B},
      {SDL_SCANCODE_F10, 0x44},       {SDL_SCANCODE_KP_7, 0x47},
      {SDL_SCANCODE_KP_1, 0x4F},      {SDL_SCANCODE_KP_2, 0x50},
      {SDL_SCANCODE_KP_0, 0x52},      {SDL_SCANCODE_KP_PERIOD, 0x53},
      {SDL_SCANCODE_UP, 0x48},        {SDL_SCANCODE_LEFT, 0x4B},
      {SDL_SCANCODE_KP_ENTER, 0x1C},  {SDL_SCANCODE_APPLICATION, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Set1ScanCode(c.sdl), c.scan) << SDL_GetScancodeName(c.sdl);
  }
}

TEST(BiosKeystroke, CharactersFollowModifiersButScanFollowsPosition) {
  KeyModifiers none;
  KeyModifiers shift;
  shift.shift = true;
  KeyModifiers caps;
  caps.caps_lock = true;
  // Caps Lock and Shift cancel out on a letter, so E gives 'e' again with both.
  KeyModifiers caps_shift = caps;
  caps_shift.shift = true;
  // Num Lock turns keypad 1 into '1' but must leave the grey arrows alone: Up stays 0x48 with
  // character 0.
  KeyModifiers num;
  num.num_lock = true;
  // Ctrl keeps the low five bits of the character: C is 0x43 and gives 3, [ is 0x5B and gives 27.
  // The latter is Esc's character, but the scan code stays 0x1A.
  KeyModifiers ctrl;
  ctrl.ctrl = true;
  KeyModifiers alt;
  alt.alt = true;
  struct Case {
    const char* what;
    SDL_Scancode sdl;
    KeyModifiers mods;
    int scan;
    // Zero is still a stored keystroke, one known by its scan code alone, unlike the empty result
    // of the next test.
    int character;
  } cases[] = {
      {"1", SDL_SCANCODE_1, none, 0x02, '1'},
      {"shift 1", SDL_SCANCODE_1, shift, 0x02, '!'},
      {"4", SDL_SCANCODE_4, none, 0x05, '4'},
      {"e", SDL_SCANCODE_E, none, 0x12, 'e'},
      {"shift e", SDL_SCANCODE_E, shift, 0x12, 'E'},
      {"caps e", SDL_SCANCODE_E, caps, 0x12, 'E'},
      {"caps shift e", SDL_SCANCODE_E, caps_shift, 0x12, 'e'},
      {"caps 1 stays a digit", SDL_SCANCODE_1, caps, 0x02, '1'},
      {"esc", SDL_SCANCODE_ESCAPE, none, 0x01, 27},
      {"enter", SDL_SCANCODE_RETURN, none, 0x1C, 13},
      {"backspace", SDL_SCANCODE_BACKSPACE, none, 0x0E, 8},
      {"space", SDL_SCANCODE_SPACE, none, 0x39, ' '},
      {"keypad 1 with num lock", SDL_SCANCODE_KP_1, num, 0x4F, '1'},
      {"keypad 1 without num lock", SDL_SCANCODE_KP_1, none, 0x4F, 0},
      {"keypad minus", SDL_SCANCODE_KP_MINUS, none, 0x4A, '-'},
      {"keypad enter", SDL_SCANCODE_KP_ENTER, none, 0x1C, 13},
      {"grey up arrow", SDL_SCANCODE_UP, num, 0x48, 0},
      {"F1", SDL_SCANCODE_F1, none, 0x3B, 0},
      {"ctrl c", SDL_SCANCODE_C, ctrl, 0x2E, 3},
      {"ctrl [", SDL_SCANCODE_LEFTBRACKET, ctrl, 0x1A, 27},
      {"alt x", SDL_SCANCODE_X, alt, 0x2D, 0},
  };
  for (const Case& c : cases) {
    const auto stroke = BiosKeystroke(c.sdl, c.mods);
    // Must stop the test here, since the lines below read through the optional.
    ASSERT_TRUE(stroke.has_value()) << c.what;
    EXPECT_EQ(stroke->scan, c.scan) << c.what;
    EXPECT_EQ(stroke->character, c.character) << c.what;
  }
}

TEST(BiosKeystroke, KeysThatStoreNothing) {
  KeyModifiers ctrl;
  ctrl.ctrl = true;
  for (SDL_Scancode sdl :
       {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RCTRL, SDL_SCANCODE_LALT,
        SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_NUMLOCKCLEAR,
        SDL_SCANCODE_APPLICATION}) {
    EXPECT_FALSE(BiosKeystroke(sdl, {}).has_value())
        << SDL_GetScancodeName(sdl);
  }
  // The BIOS ignores Ctrl with a key that has no control code.
  EXPECT_FALSE(BiosKeystroke(SDL_SCANCODE_1, ctrl).has_value());
}

// SDL's key events on French (AZERTY), German (QWERTZ) and Dvorak
// layouts: the scancode is the place, the key code what the layout types
// there without Shift. The digit row keeps its place (the pads), the
// letter rows give the letter the key shows.
TEST(GamePlaceOf, LetterRowsFollowThePlayersLayout) {
  struct Case {
    const char* what;
    SDL_Scancode place;
    // An accented letter counts as its base letter, so 0xF9 gives U's 0x16. A key code made from a
    // scancode holds no character, and the position decides.
    SDL_Keycode typed;
    int scan;
  } cases[] = {
      {"us q", SDL_SCANCODE_Q, SDLK_q, 0x10},
      {"fr a", SDL_SCANCODE_Q, SDLK_a, 0x1E},
      {"fr q", SDL_SCANCODE_A, SDLK_q, 0x10},
      {"fr z", SDL_SCANCODE_W, SDLK_z, 0x2C},
      {"fr m", SDL_SCANCODE_SEMICOLON, SDLK_m, 0x32},
      {"fr comma is no M", SDL_SCANCODE_M, SDLK_COMMA, 0x33},
      {"fr u grave: U", SDL_SCANCODE_APOSTROPHE, 0xF9, 0x16},
      {"fr dead circumflex keeps its place", SDL_SCANCODE_LEFTBRACKET,
       SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LEFTBRACKET), 0x1A},
      {"fr & is the key 1", SDL_SCANCODE_1, SDLK_AMPERSAND, 0x02},
      {"fr e acute is the key 2", SDL_SCANCODE_2, 0xE9, 0x03},
      {"de z", SDL_SCANCODE_Y, SDLK_z, 0x2C},
      {"de y", SDL_SCANCODE_Z, SDLK_y, 0x15},
      {"de u umlaut: U", SDL_SCANCODE_LEFTBRACKET, 0xFC, 0x16},
      {"de sharp s keeps its digit-row place", SDL_SCANCODE_MINUS, 0xDF, 0x0C},
      {"dvorak apostrophe is no Q", SDL_SCANCODE_Q, SDLK_QUOTE, 0x28},
      {"dvorak s", SDL_SCANCODE_SEMICOLON, SDLK_s, 0x1F},
      {"esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0x01},
      {"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0x1C},
      {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0x0E},
      {"keypad 1", SDL_SCANCODE_KP_1, SDLK_KP_1, 0x4F},
  };
  for (const Case& c : cases) {
    // Zeroed, so no modifier is set and only position and key code matter.
    SDL_Keysym key{};
    key.scancode = c.place;
    key.sym = c.typed;
    EXPECT_EQ(GamePlaceOf(key).scan, c.scan) << c.what;
  }
}

}  // namespace
