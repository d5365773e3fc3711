// A whole session with a gamepad alone, in the window: SDL's virtual
// joystick, plugged in inside this process, clicks through the start-up
// and the intro, steers the arrow to Play and START, plays a game (one
// colour right, one wrong, then Back, bound to Esc, and A to quit), spells
// a name on the dial, clicks the game-over picture away, looks at the high
// scores and quits. The name is stored; the session's recording, replayed
// headless, gives the window's trace byte for byte.
//
// The player runs on a thread of its own and acts on what the program
// says: each "wait" of the trace notes what the program waits on, and the
// player gives its next input only once the program waits for it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/trace_output.h"
#include "gfx/hit_areas.h"
#include "machine/core/machine.h"
#include "machine/core/program_end.h"
#include "machine/replay/trace_file_writer.h"
#include "machine/window/window_backend.h"
#include "program/run_game.h"
#include "sound/tones.h"
#include "support/window_test_support.h"

namespace {

using testing_support::TempFolder;
using window_testing::kHangMs;
using window_testing::ReadText;
using window_testing::WaitFor;
using window_testing::XvfbServer;

// What the program said, as the player sees it.
struct Said {
  std::string event;
  // For a "wait": what the program waits on, and whether nothing of the
  // player's is still on its way (no input queued, no key in the buffer,
  // no button down): the program waits for the player's next move.
  pc::InputFocus focus = pc::InputFocus::kNone;
  bool idle_for_player = false;
};

// The program's side: the trace goes to a file and to the player; the
// arrow's place is kept for the player to steer by.
class Watch : public pc::TraceSink {
 public:
  explicit Watch(FILE* file) : file_(file) {}
  void Attach(pc::Machine& machine) { machine_ = &machine; }
  void Event(int64_t t_ns, const char* text) override {
    file_.Event(t_ns, text);
    Said said{text};
    if (said.event == "wait" && machine_) {
      const pc::ScreenView view = machine_->Screen();
      said.focus = view.input_focus;
      said.idle_for_player = machine_->NextQueuedInputNs() == INT64_MAX &&
                             machine_->keyboard_buffer_count() == 0 &&
                             view.mouse.buttons == 0;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    said_.push_back(said);
    Arrow();
  }
  // Called by the program's side at every poll: where the arrow is.
  void Arrow() {
    if (!machine_) return;
    arrow_x = machine_->mouse_state().x;
    arrow_y = machine_->mouse_state().y;
  }
  size_t count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return said_.size();
  }
  std::vector<Said> Since(size_t from) {
    std::lock_guard<std::mutex> lock(mutex_);
    return {said_.begin() + static_cast<long>(std::min(from, said_.size())),
            said_.end()};
  }
  int Close() { return file_.Close(); }

  std::atomic<int> arrow_x{0};
  std::atomic<int> arrow_y{0};

 private:
  pc::TraceFileWriter file_;
  pc::Machine* machine_ = nullptr;
  std::mutex mutex_;
  std::vector<Said> said_;
};

// The window backend, with the arrow noted for the player at every poll.
class WatchedBackend final : public pc::Backend {
 public:
  WatchedBackend(pc::WindowBackend& inner, Watch& watch)
      : inner_(inner), watch_(watch) {}
  void Connect(pc::InputSink* sink, const pc::ScreenView& screen) override {
    inner_.Connect(sink, screen);
  }
  int64_t NowNs() override { return inner_.NowNs(); }
  void Idle(int64_t deadline_ns) override {
    watch_.Arrow();
    inner_.Idle(deadline_ns);
  }
  void WaitUntil(int64_t t_ns) override { inner_.WaitUntil(t_ns); }
  void CollectInput() override {
    watch_.Arrow();
    inner_.CollectInput();
  }
  bool HostClosing() override { return inner_.HostClosing(); }
  void Present(const pc::ScreenView& screen) override {
    inner_.Present(screen);
  }

 private:
  pc::WindowBackend& inner_;
  Watch& watch_;
};

// Counts the pad's button events as SDL queues them (on the program's
// thread), so that the player lets a button go only once SDL saw it down.
std::atomic<int> g_pad_events{0};
int CountPadEvents(void*, SDL_Event* event) {
  if (event->type == SDL_CONTROLLERBUTTONDOWN ||
      event->type == SDL_CONTROLLERBUTTONUP) {
    ++g_pad_events;
  }
  return 0;
}

// The player with the pad in hand.
class PadPlayer {
 public:
  PadPlayer(SDL_Joystick* pad, Watch& watch) : pad_(pad), watch_(watch) {}

  bool ok() const { return ok_; }
  const std::string& failure() const { return failure_; }

  // Waits until the program waits on `focus` for the player, after the
  // player's last input; the colours played meanwhile are kept.
  void AwaitTurn(pc::InputFocus focus) {
    if (!ok_) return;
    heard_.clear();
    const bool came = WaitFor([&] {
      for (const Said& s : watch_.Since(seen_)) {
        ++seen_;
        if (s.event.rfind("tone ", 0) == 0) {
          const int hz = std::atoi(s.event.c_str() + 5);
          for (int colour = 2; colour <= 5; ++colour) {
            if (ColorSpeakerHz(colour) == hz) heard_.push_back(colour);
          }
        }
        if (s.event == "wait" && s.focus == focus && s.idle_for_player) {
          return true;
        }
      }
      return false;
    });
    Fail(came, "the program never waited for the pad");
  }

  // Presses and lets go of `button` (SDL's game controller number).
  void Tap(int button) {
    if (!ok_) return;
    ++inputs_;
    // What the program says from here on may answer this input: a key
    // goes as the button goes down, and may be taken at once.
    seen_ = watch_.count();
    for (const Uint8 state : {Uint8{1}, Uint8{0}}) {
      const int before = g_pad_events;
      SDL_JoystickSetVirtualButton(pad_, button, state);
      Fail(WaitFor([&] { return g_pad_events > before; }),
           "SDL never saw the pad's button");
    }
  }
  void Click() { Tap(SDL_CONTROLLER_BUTTON_A); }

  // Steers the arrow with the left stick into `area`, then lets go.
  void SteerInto(const HitArea& area) {
    if (!ok_) return;
    const double tx = (area.x1 + area.x2) / 2.0;
    const double ty = (area.y1 + area.y2) / 2.0;
    const bool there = WaitFor(
        [&] {
          // In screen pixels: X is two driver units a pixel.
          const double dx = (tx - watch_.arrow_x) / 2;
          const double dy = ty - watch_.arrow_y;
          const double distance = std::hypot(dx, dy);
          if (distance <= 3) return true;
          const double push = std::clamp(distance / 20, 0.5, 1.0);
          Stick(dx / distance * push, dy / distance * push);
          return false;
        },
        kHangMs, 5);
    Stick(0, 0);
    Fail(there && area.Contains(watch_.arrow_x, watch_.arrow_y),
         "the arrow never reached its button");
    seen_ = watch_.count();
  }

  // The colours played since the player's last input.
  const std::vector<int>& heard() const { return heard_; }

 private:
  void Stick(double x, double y) {
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX,
                               static_cast<Sint16>(x * 32767));
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY,
                               static_cast<Sint16>(y * 32767));
  }
  void Fail(bool fine, const char* what) {
    if (!fine && ok_) {
      ok_ = false;
      failure_ = std::string(what) + " (at the " + std::to_string(inputs_) +
                 "th input; the program said last:";
      const std::vector<Said> said = watch_.Since(0);
      for (size_t i = said.size() > 12 ? said.size() - 12 : 0; i < said.size();
           ++i) {
        failure_ += " [" + said[i].event + " " +
                    std::to_string(static_cast<int>(said[i].focus)) +
                    (said[i].idle_for_player ? " idle" : "") + "]";
      }
      failure_ += ")";
    }
  }

  SDL_Joystick* pad_;
  Watch& watch_;
  size_t seen_ = 0;
  int inputs_ = 0;
  std::vector<int> heard_;
  bool ok_ = true;
  std::string failure_;
};

// The face button of each pad, left to right (the default layout).
int FaceButtonOf(int colour) {
  constexpr int kButtons[] = {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
                              SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B};
  return kButtons[colour - 2];
}

// A table that any point enters.
std::vector<uint8_t> TableOfNobodies() {
  std::vector<uint8_t> table(114, 0);
  for (int entry = 0; entry < 6; ++entry) {
    const char name[] = "NOBODY";
    std::copy(name, name + 6, table.begin() + entry * 19);
  }
  return table;
}

TEST(GamepadSession, AWholeSessionWithThePadAlone) {
  if (!std::ifstream(GLINTER_DAT_PATH)) GTEST_SKIP() << "no GLINTER.DAT built";
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  TempFolder folder;
  folder.CopyResourceFile();
  folder.Write("GLINTER.NHS", TableOfNobodies());
  // The player's folder as the session began, for the replay.
  TempFolder replay_folder;
  replay_folder.CopyResourceFile();
  replay_folder.Write("GLINTER.NHS", TableOfNobodies());
  ASSERT_EQ(chdir(folder.path().c_str()), 0);

  // The window may not have the focus under a bare Xvfb.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  pc::WindowOptions options;
  // Esc on Back as well, as "escape = gamepad:back" in glinter.conf binds.
  options.desktop.bindings.buttons.push_back(
      {pc::PadButton::kBack, pc::PadAction::kEscape});
  options.record_path = folder.path() + "/pad.replay";
  options.fm_card = false;
  const auto window = window_testing::OpenWindowBackend(x, options);
  ASSERT_TRUE(window->Config().display_present) << x.display();
  // The pad is plugged in once the window is open, as a player plugs one
  // in while the game runs.
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
  desc.button_mask = (1u << desc.nbuttons) - 1;
  desc.axis_mask = (1u << desc.naxes) - 1;
  desc.name = "Glinter test pad";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(device));
  SDL_Joystick* pad = SDL_JoystickOpen(device);
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  SDL_AddEventWatch(CountPadEvents, nullptr);
  const std::string trace_path = folder.path() + "/window.trace";
  FILE* trace_file = std::fopen(trace_path.c_str(), "w");
  ASSERT_NE(trace_file, nullptr);
  Watch watch(trace_file);
  WatchedBackend backend(*window, watch);
  pc::Machine machine(window->Config(), &backend);
  machine.SetAudioSink(window->Audio());
  watch.Attach(machine);
  machine.SetTraceSink(&watch);
  pc::InstallMachine(&machine);

  PadPlayer player(pad, watch);
  std::vector<int> first_step;
  std::vector<int> second_step;
  std::thread hands([&] {
    using pc::InputFocus;
    // The start-up's click, the title's and the author's.
    for (int i = 0; i < 3; ++i) {
      player.AwaitTurn(InputFocus::kMouse);
      player.Click();
    }
    // Menu: Play; options: START.
    player.AwaitTurn(InputFocus::kMouse);
    player.SteerInto(menu_areas::kPlay);
    player.Click();
    player.AwaitTurn(InputFocus::kMouse);
    player.SteerInto(option_areas::kStart);
    player.Click();
    // Round 1: the prompt, then the colour played, then a wrong one.
    player.AwaitTurn(InputFocus::kMouse);
    player.Click();
    player.AwaitTurn(InputFocus::kKeyboard);
    first_step = player.heard();
    if (first_step.size() == 1) player.Tap(FaceButtonOf(first_step[0]));
    player.AwaitTurn(InputFocus::kKeyboard);
    second_step = player.heard();
    // Any colour but the one played first.
    if (!first_step.empty()) player.Tap(FaceButtonOf(first_step[0] % 4 + 2));
    // Round 2: Back, bound to Esc, asks to quit; A says yes.
    player.AwaitTurn(InputFocus::kMouse);
    player.Click();
    player.AwaitTurn(InputFocus::kKeyboard);
    player.Tap(SDL_CONTROLLER_BUTTON_BACK);
    player.AwaitTurn(InputFocus::kKeyboard);
    player.Tap(SDL_CONTROLLER_BUTTON_A);
    // The name, on the dial: G (seven up), on to the next, P (twelve
    // down: space, Z, Y, ... P), then Start.
    // Each turn of the dial types; moving on to the next cell does not,
    // and the space first shown in the new cell looks as the empty cell
    // did: the program has nothing new to wait for after either.
    const auto dial = [&](int button, int times) {
      for (int i = 0; i < times; ++i) {
        player.AwaitTurn(InputFocus::kKeyboard);
        player.Tap(button);
      }
    };
    dial(SDL_CONTROLLER_BUTTON_DPAD_UP, 7);
    player.Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    player.Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    dial(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 11);
    dial(SDL_CONTROLLER_BUTTON_START, 1);
    // The game-over picture; options: back to the menu; the high scores,
    // both tables; Quit.
    player.AwaitTurn(InputFocus::kMouse);
    player.Click();
    player.AwaitTurn(InputFocus::kMouse);
    player.SteerInto(option_areas::kExit);
    player.Click();
    player.AwaitTurn(InputFocus::kMouse);
    player.SteerInto(menu_areas::kHighScores);
    player.Click();
    for (int i = 0; i < 2; ++i) {
      player.AwaitTurn(InputFocus::kMouse);
      player.Click();
    }
    player.AwaitTurn(InputFocus::kMouse);
    player.SteerInto(menu_areas::kQuit);
    player.Click();
    if (!player.ok()) {
      // The program is told to end, so that the test ends.
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  });
  const int status = program::RunGame(machine);
  hands.join();
  machine.SetTraceSink(nullptr);
  // The pad goes before the window takes SDL's controller support down.
  SDL_DelEventWatch(CountPadEvents, nullptr);
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(device);
  window->Finish();
  pc::InstallMachine(nullptr);
  ASSERT_EQ(watch.Close(), 0);

  ASSERT_TRUE(player.ok()) << player.failure();
  EXPECT_EQ(status, 0);
  ASSERT_EQ(first_step.size(), 1u);
  // The echo of the first (unless it began before the player looked),
  // then the two colours.
  ASSERT_GE(second_step.size(), 2u);
  EXPECT_EQ(second_step[second_step.size() - 2], first_step[0]);
  // The name spelled on the dial is the table's first entry, with the one
  // point scored.
  const std::vector<uint8_t> table = folder.Read("GLINTER.NHS");
  ASSERT_EQ(table.size(), 114u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(table.data())), "GP");
  EXPECT_EQ(table[17] | table[18] << 8, 1);

  // What the pad became replays headless to the very same run.
  std::filesystem::copy_file(folder.path() + "/pad.replay",
                             replay_folder.path() + "/pad.replay");
  window_testing::Child replay(
      replay_folder.path(),
      {GLINTER_BINARY, "--headless", "--replay", "pad.replay", "--trace",
       "headless.trace"},
      window_testing::RunEnv(replay_folder, nullptr, {}));
  ASSERT_EQ(replay.Wait(kHangMs), 0);
  const std::string live = ReadText(trace_path);
  const std::string replayed =
      ReadText(replay_folder.path() + "/headless.trace");
  ASSERT_FALSE(live.empty());
  EXPECT_TRUE(live == replayed)
      << "the replay's trace differs; the recording:\n"
      << ReadText(folder.path() + "/pad.replay");
  EXPECT_EQ(replay_folder.Read("GLINTER.NHS"), table);
}

}  // namespace
