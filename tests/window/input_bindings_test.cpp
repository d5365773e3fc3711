// Other keys for the pads and Esc, from the window's settings file: how a
// list is read, and what a bound key reaches the machine (and the
// recording) as.
#include "machine/window/input_bindings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/window/window_input.h"

namespace {

using pc::KeyPlace;
using pc::window::BoundPlace;
using pc::window::GameKey;
using pc::window::InputBindings;
using pc::window::ParseBindings;

TEST(ParseBindings, ReadsListsAndRefusesWhatIsNoKey) {
  struct Case {
    const char* value;
    bool ok;
    size_t bound;
  } cases[] = {
      {"key:Keypad1", true, 1},
      {"key:Keypad1, key:J", true, 2},
      {"  KEY:keypad1 ,key:j  ", true, 2},
      {"key:J, key:J", true, 1},
      {"", true, 0},
      {"key:", false, 0},
      {"key:Banana", false, 0},
      {"Keypad1", false, 0},
      {"button:A", false, 0},
      {"key:J,", false, 0},
      {"key:F11", false, 0},  // the window's own key
  };
  for (const Case& c : cases) {
    InputBindings bindings;
    const std::string wrong = ParseBindings(GameKey::kPad1, c.value, bindings);
    EXPECT_EQ(wrong.empty(), c.ok) << c.value << ": " << wrong;
    EXPECT_EQ(bindings.keys.size(), c.bound) << c.value;
  }
}

TEST(ParseBindings, ALaterLineReplacesAndAKeyServesOneGameKey) {
  InputBindings bindings;
  ASSERT_EQ(ParseBindings(GameKey::kPad1, "key:J, key:K", bindings), "");
  ASSERT_EQ(ParseBindings(GameKey::kPad1, "key:L", bindings), "");
  ASSERT_EQ(bindings.keys.size(), 1u);
  EXPECT_EQ(BoundPlace(bindings, KeyPlace{0x24}).scan, 0x24);  // J free again
  EXPECT_EQ(BoundPlace(bindings, KeyPlace{0x26}).scan, 0x02);  // L is pad 1
  const std::string wrong = ParseBindings(GameKey::kEscape, "key:L", bindings);
  EXPECT_NE(wrong.find("pad1"), std::string::npos) << wrong;
  EXPECT_EQ(bindings.keys.size(), 1u);
}

TEST(BoundPlace, KeypadAndCursorTwinsAreTwoKeys) {
  InputBindings bindings;
  ASSERT_EQ(ParseBindings(GameKey::kPad4, "key:Keypad1, key:Up", bindings), "");
  ASSERT_EQ(ParseBindings(GameKey::kEscape, "key:KeypadEnter", bindings), "");
  EXPECT_EQ(BoundPlace(bindings, KeyPlace{0x4F}).scan, 0x05);        // keypad 1
  EXPECT_EQ(BoundPlace(bindings, KeyPlace{0x4F, true}).scan, 0x4F);  // End
  EXPECT_EQ(BoundPlace(bindings, KeyPlace{0x48, true}).scan, 0x05);  // Up
  EXPECT_EQ(BoundPlace(bindings, KeyPlace{0x48}).scan, 0x48);        // keypad 8
  EXPECT_EQ(BoundPlace(bindings, KeyPlace{0x1C, false, true}).scan, 0x01);
  EXPECT_EQ(BoundPlace(bindings, KeyPlace{0x1C}).scan, 0x1C);  // Enter
}

// Keeps what the window hands the machine.
class KeptInput : public pc::InputSink {
 public:
  void QueueInput(const pc::InputEvent& event) override {
    events.push_back(event);
  }
  int64_t NextQueuedInputNs() const override { return INT64_MAX; }
  int64_t NextTickOrTimerNs(int64_t t_ns) override { return t_ns + 1; }
  void NoteScriptEnd() override {}
  bool CloseRequested() const override { return false; }
  std::vector<pc::InputEvent> events;
};

SDL_KeyboardEvent Press(SDL_Scancode place, SDL_Keycode typed) {
  SDL_KeyboardEvent key{};
  key.type = SDL_KEYDOWN;
  key.state = SDL_PRESSED;
  key.keysym.scancode = place;
  key.keysym.sym = typed;
  return key;
}

// A bound key reaches the machine, and the recording, as the game key it
// stands for; on a French layout `key:Q` is the key that types q. The
// game's own keys still work.
TEST(WindowInput, BoundKeysAreRecordedAsTheKeysTheyBecame) {
  InputBindings bindings;
  ASSERT_EQ(ParseBindings(GameKey::kPad1, "key:Keypad1", bindings), "");
  ASSERT_EQ(ParseBindings(GameKey::kPad2, "key:Q", bindings), "");
  ASSERT_EQ(ParseBindings(GameKey::kEscape, "key:F1", bindings), "");
  int64_t now = 1000000;
  pc::window::WindowInput input([&] { return now += 1000000; });
  KeptInput kept;
  input.Connect(&kept);
  input.SetBindings(bindings);
  input.StartRecording(0, false, true);
  input.Key(Press(SDL_SCANCODE_KP_1, SDLK_KP_1));
  input.Key(Press(SDL_SCANCODE_A, SDLK_q));  // fr: the key that types q
  input.Key(Press(SDL_SCANCODE_Q, SDLK_a));  // fr: a, unbound
  input.Key(Press(SDL_SCANCODE_F1, SDLK_F1));
  input.Key(Press(SDL_SCANCODE_3, SDLK_QUOTEDBL));  // fr: the key 3
  const std::vector<std::pair<int, int>> expected = {
      {0x02, '1'}, {0x03, '2'}, {0x1E, 'a'}, {0x01, 27}, {0x04, '3'}};
  ASSERT_EQ(kept.events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(kept.events[i].a, expected[i].first) << i;
    EXPECT_EQ(kept.events[i].b, expected[i].second) << i;
  }
  const std::string path =
      testing::TempDir() + "/bound-" + std::to_string(getpid()) + ".replay";
  ASSERT_TRUE(input.WriteRecording(path, now));
  std::string text;
  if (FILE* in = std::fopen(path.c_str(), "r")) {
    char buffer[4096];
    text.assign(buffer, std::fread(buffer, 1, sizeof buffer, in));
    std::fclose(in);
  }
  std::remove(path.c_str());
  EXPECT_NE(text.find("2.000 key 2 49\n3.000 key 3 50\n4.000 key 30 97\n"
                      "5.000 key 1 27\n6.000 key 4 51\n"),
            std::string::npos)
      << text;
}

}  // namespace
