// Real keyboard layouts in the window: an X server with the player's keymap
// (setxkbmap), a whole game played live with real X key events, and the
// name typed on that layout is the name stored in GLINTER.NHS. The pads
// are the digit row's keys whatever they show; Esc and the quit prompt's Y
// are the keys that show them. A second run plays with other keys bound to
// the pads and Esc in glinter.conf.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/test_machine.h"
#include "support/window_test_support.h"

namespace {

using testing_support::TempFolder;
using window_testing::Child;
using window_testing::FindWindow;
using window_testing::ReadText;
using window_testing::RunEnv;
using window_testing::WaitFor;
using window_testing::XvfbServer;

bool HaveResourceFile() { return std::filesystem::exists(GLINTER_DAT_PATH); }

// GLINTER.NHS with six entries scoring 0: any point enters the table.
std::vector<uint8_t> ZeroScoresTable() {
  std::vector<uint8_t> table(6 * 19, 0);
  for (int i = 0; i < 6; ++i) {
    table[static_cast<size_t>(i) * 19] = 'L';
    table[static_cast<size_t>(i) * 19 + 1] = 'O';
  }
  return table;
}

// The name of the table's best entry (the game's, the others score 0).
std::string BestName(const std::vector<uint8_t>& table) {
  std::string name;
  for (size_t i = 0; i < 17 && i < table.size() && table[i] != 0; ++i) {
    name += static_cast<char>(table[i]);
  }
  return name;
}

int Count(const std::string& text, size_t from, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what, from); at != std::string::npos;
       at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// The speaker's tone of each pad, blue to green, as the trace names it.
int PadOfTone(int hz) {
  switch (hz) {
    case 500:
      return 0;
    case 400:
      return 1;
    case 300:
      return 2;
    case 200:
      return 3;
    default:
      return -1;
  }
}

// One live session in a 640x480 window (the picture fills it: a pixel of
// the game is 2x2.4 of the window's), followed through the trace it writes
// line by line. Every step acts, then waits until the trace says the game
// took it in and waits for the player again.
class LiveSession {
 public:
  LiveSession(const XvfbServer& x, const std::string& config)
      : x_(x), trace_(folder_.path() + "/live.trace") {
    folder_.CopyResourceFile();
    folder_.Write("GLINTER.NHS", ZeroScoresTable());
    std::filesystem::create_directories(folder_.path() + "/config/glinter");
    std::ofstream(folder_.path() + "/config/glinter/glinter.conf")
        << "window_width = 640\nwindow_height = 480\n"
        << config;
    glinter_.emplace(
        folder_.path(),
        std::vector<std::string>{GLINTER_BINARY, "--record", "session.replay",
                                 "--trace", "live.trace"},
        RunEnv(folder_, &x, {"SDL_AUDIODRIVER=dummy"}));
    window_ = FindWindow(x, *glinter_);
  }
  ~LiveSession() {
    if (glinter_ && glinter_->Wait(0) == Child::kRunning) {
      kill(glinter_->pid(), SIGTERM);
      glinter_->Wait(window_testing::kHangMs);
    }
  }

  const TempFolder& folder() const { return folder_; }
  bool has_window() const { return !window_.empty(); }
  std::string Trace() const { return ReadText(trace_); }
  std::string Stderr() const {
    return ReadText(folder_.path() + "/stderr.txt");
  }

  // Does `action`, then waits for `count` lines holding `marker` after
  // what the trace held before it, and the game waiting again.
  bool Act(const std::string& action, const std::string& marker,
           int count = 1) {
    const size_t mark = Trace().size();
    x_.Shell(action);
    return WaitFor([&] {
      const std::string trace = Trace();
      return trace.size() > mark && Count(trace, mark, marker) >= count &&
             trace.size() >= 6 &&
             trace.compare(trace.size() - 6, 6, " wait\n") == 0;
    });
  }
  bool ClickAt(int column, int row, const std::string& marker, int count = 1) {
    return Act("xdotool mousemove --window " + window_ + " " +
                   std::to_string(column * 2 + 1) + " " +
                   std::to_string(row * 12 / 5 + 1) + " click 1",
               marker, count);
  }
  bool Key(const std::string& keysym, const std::string& marker = " wait\n",
           int count = 1) {
    return Act("xdotool key --window " + window_ + " " + keysym, marker, count);
  }

  // The start-up's click, the title's and the author's, to the menu;
  // Play; START on the options screen: the game's first prompt waits.
  bool ToFirstPrompt() {
    const bool asks = WaitFor([&] {
      const std::string trace = Trace();
      const size_t prompt = trace.find("Click mouse button");
      return prompt != std::string::npos &&
             trace.find(" wait\n", prompt) != std::string::npos;
    });
    return asks &&
           ClickAt(160, 100, " mode 13\n") &&    // the intro runs to the title
           ClickAt(160, 100, " wait\n", 2) &&    // the author's screen
           ClickAt(160, 100, " cursor on\n") &&  // the menu
           ClickAt(100, 70, " cursor on\n") &&   // Play: the options
           ClickAt(155, 147, " cursor off\n");   // START: the game
  }

  // Clicks the player's prompt; returns the pads (0..3) of the `length`
  // colours played, once the game waits for the answer.
  std::vector<int> PromptAndPlayback(int length) {
    const size_t mark = Trace().size();
    if (!ClickAt(160, 100, " tone off\n", length)) return {};
    return PadsPlayedAfter(mark);
  }

  std::vector<int> PadsPlayedAfter(size_t mark) const {
    std::vector<int> pads;
    const std::string trace = Trace();
    for (size_t at = trace.find(" tone ", mark); at != std::string::npos;
         at = trace.find(" tone ", at + 1)) {
      const int hz = std::atoi(trace.c_str() + at + 6);
      if (hz > 0) pads.push_back(PadOfTone(hz));
    }
    return pads;
  }
  size_t TraceSize() const { return Trace().size(); }

  // Ends the game-over picture's wait by a signal: the program leaves as
  // the menu's Quit does.
  int End() {
    kill(glinter_->pid(), SIGTERM);
    return glinter_->Wait(window_testing::kHangMs);
  }

 private:
  const XvfbServer& x_;
  TempFolder folder_;
  std::string trace_;
  std::optional<Child> glinter_;
  std::string window_;
};

struct Layout {
  const char* name;     // the test's
  const char* xkb;      // setxkbmap's arguments
  const char* pads[4];  // the keysyms of the digit row's keys 1 to 4
  const char* escape;   // and of Esc, Y, Enter
  const char* yes;
  const char* typed;   // the name's keysyms, as the player types them
  const char* stored;  // the name stored
  const char* config;  // glinter.conf's lines beside the window's size
};

// The pads are the digit row's keys; the name's keys include letters at
// other places than on a US keyboard, signs at US letters' places (they
// must type nothing) and accented letters (their plain letter).
const Layout kLayouts[] = {
    {"us",
     "us",
     {"1", "2", "3", "4"},
     "Escape",
     "y",
     "a b BackSpace c space z",
     "AC Z",
     ""},
    {"french",
     "fr",
     {"ampersand", "eacute", "quotedbl", "apostrophe"},
     "Escape",
     "y",
     "a z q w m comma ugrave semicolon dead_circumflex e",
     "AZQWMUE",
     ""},
    {"german",
     "de",
     {"1", "2", "3", "4"},
     "Escape",
     "y",
     "z y udiaeresis odiaeresis adiaeresis minus ssharp numbersign",
     "ZYUOA",
     ""},
    {"dvorak",
     "us dvorak",
     {"1", "2", "3", "4"},
     "Escape",
     "y",
     "d v o r a k apostrophe comma period semicolon",
     "DVORAK",
     ""},
    // Other keys for the pads and Esc; the French layout's letters name
    // the keys that show them (key:Q is the French Q, at the US A's
    // place).
    {"bound",
     "fr",
     {"KP_1", "KP_2", "q", "KP_4"},
     "F1",
     "y",
     "a b",
     "AB",
     "pad1 = key:Keypad1\npad2 = key:Keypad2\npad3 = key:Q, key:Keypad3\n"
     "pad4 = key:Keypad4\nescape = key:F1  # instead of Esc\n"},
};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class KeyboardLayout : public testing::TestWithParam<Layout> {};

// A game on the layout: one right colour, then Esc and Y; the name is
// typed on the layout and Enter stores it.
TEST_P(KeyboardLayout, TheNameTypedIsTheNameStored) {
  if (!HaveResourceFile()) GTEST_SKIP() << "no GLINTER.DAT";
  const Layout& layout = GetParam();
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  x.Shell(std::string("setxkbmap ") + layout.xkb);
  const std::string query = x.Shell("setxkbmap -query");
  if (query.find("layout:") == std::string::npos) {
    GTEST_SKIP() << "setxkbmap is not available";
  }
  LiveSession game(x, layout.config);
  ASSERT_TRUE(game.has_window()) << game.Stderr();
  ASSERT_TRUE(game.ToFirstPrompt()) << game.Trace();

  const std::vector<int> first = game.PromptAndPlayback(1);
  ASSERT_EQ(first.size(), 1u) << game.Trace();
  ASSERT_GE(first[0], 0) << game.Trace();
  // The right pad: its echo, then the playback of two colours.
  ASSERT_TRUE(game.Key(layout.pads[first[0]], " tone off\n", 3))
      << game.Trace();
  ASSERT_TRUE(game.Key(layout.escape, " frame ")) << game.Trace();  // asks
  ASSERT_TRUE(game.Key(layout.yes, " frame ")) << game.Trace();     // the name

  std::string keys = layout.typed;
  for (size_t start = 0; start < keys.size();) {
    const size_t blank = std::min(keys.find(' ', start), keys.size());
    ASSERT_TRUE(game.Key(keys.substr(start, blank - start)))
        << keys.substr(start, blank - start) << "\n"
        << game.Trace();
    start = blank + 1;
  }
  ASSERT_TRUE(game.Key("Return", " write ")) << game.Trace();
  EXPECT_EQ(BestName(game.folder().Read("GLINTER.NHS")), layout.stored);
  const std::string played = game.Trace();  // to the game-over's wait
  EXPECT_EQ(game.End(), 0);

  // The recording holds the keys the game saw: the pad as its digit key
  // (scan 2 to 5), Esc as scan 1, whatever the layout or the binding.
  const std::string recording =
      ReadText(game.folder().path() + "/session.replay");
  EXPECT_NE(recording.find(" key " + std::to_string(first[0] + 2) + " "),
            std::string::npos)
      << recording;
  EXPECT_NE(recording.find(" key 1 27\n"), std::string::npos) << recording;

  // Replayed headless, with no layout and no bindings, the session is the
  // one the player saw (up to the signal that ended it).
  TempFolder replay;
  replay.CopyResourceFile();
  replay.Write("GLINTER.NHS", ZeroScoresTable());
  std::ofstream(replay.path() + "/session.replay") << recording;
  Child headless(replay.path(),
                 {GLINTER_BINARY, "--headless", "--replay", "session.replay",
                  "--trace", "replay.trace"},
                 RunEnv(replay, nullptr, {}));
  ASSERT_EQ(headless.Wait(window_testing::kHangMs), 0)
      << ReadText(replay.path() + "/stderr.txt");
  const std::string replayed = ReadText(replay.path() + "/replay.trace");
  EXPECT_EQ(replayed.substr(0, played.size()), played);
  EXPECT_EQ(BestName(replay.Read("GLINTER.NHS")), layout.stored);
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardLayout, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) {
                           return std::string(info.param.name);
                         });

// The window's own Alt+M mutes with the key that shows M: on a French
// keyboard the one at the US keyboard's semicolon.
TEST(KeyboardLayoutWindowKeys, AltMIsTheKeyThatShowsM) {
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  x.Shell("setxkbmap fr");
  if (x.Shell("setxkbmap -query").find("fr") == std::string::npos) {
    GTEST_SKIP() << "setxkbmap is not available";
  }
  // Without GLINTER.DAT the window waits on the game's message, and the
  // window's own keys do not end that wait.
  TempFolder folder;
  Child glinter(folder.path(), {GLINTER_BINARY},
                RunEnv(folder, &x, {"SDL_AUDIODRIVER=dummy"}));
  const std::string window = FindWindow(x, glinter);
  ASSERT_FALSE(window.empty()) << ReadText(folder.path() + "/stderr.txt");
  ASSERT_TRUE(WaitFor(
      [&] { return !ReadText(folder.path() + "/stderr.txt").empty(); }));
  x.Shell("xdotool key --window " + window + " alt+m");
  EXPECT_TRUE(WaitFor([&] {
    return x.Shell("xdotool getwindowname " + window).find("muted") !=
           std::string::npos;
  })) << x.Shell("xdotool getwindowname " + window);
  EXPECT_EQ(glinter.Wait(0), Child::kRunning);
  x.Shell("xdotool mousemove --window " + window + " 100 100 click 1");
  EXPECT_EQ(glinter.Wait(window_testing::kHangMs), 0);
}

}  // namespace
