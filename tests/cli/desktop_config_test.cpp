#include "machine/window/desktop_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "machine/window/desktop_options.h"
#include "support/other_user.h"
#include "support/test_machine.h"

namespace {

using pc::window::BoundPlace;
using pc::window::DesktopConfigFile;
using pc::window::DesktopSettings;
using pc::window::ScaleMode;
using testing_support::TempFolder;

constexpr const char* kPlayersFile =
    "# my window\n"
    "window_width = 1280\n"
    "  window_height=960   \n"
    "\n"
    "; old style comment\n"
    "scale = integer\n"
    "volume = 40\n"
    "mute = yes\n"
    "pause_on_focus_loss = on\n"
    "audio_device = USB Audio = front\n";

TEST(DesktopConfigFile, ReadsEveryKey) {
  DesktopConfigFile file;
  file.Parse(kPlayersFile);
  const DesktopSettings& s = file.settings();
  EXPECT_TRUE(file.problems().empty());
  EXPECT_EQ(s.window_width, 1280);
  EXPECT_EQ(s.window_height, 960);
  EXPECT_FALSE(s.has_position);
  EXPECT_FALSE(s.fullscreen);
  EXPECT_EQ(s.scale, ScaleMode::kInteger);
  EXPECT_EQ(s.volume, 40);
  EXPECT_TRUE(s.mute);
  EXPECT_TRUE(s.pause_on_focus_loss);
  EXPECT_EQ(s.audio_device, "USB Audio = front");
}

TEST(DesktopConfigFile, BadLinesAreReportedWithTheirNumberAndIgnored) {
  struct Case {
    const char* line;
    const char* problem;
  } cases[] = {
      {"volume = 140", "line 2: volume wants 0 to 100, ignored"},
      {"volume = loud", "line 2: volume wants 0 to 100, ignored"},
      {"window_width = 100",
       "line 2: window_width wants a size from 320 to 32767, ignored"},
      {"fullscreen = maybe", "line 2: fullscreen wants yes or no, ignored"},
      {"scale = Integer",
       "line 2: scale wants sharp, integer or nearest, ignored"},
      {"colour = blue", "line 2: colour is not a setting, ignored"},
      {"just words", "line 2: not a \"key = value\" line, ignored"},
      {" = 3", "line 2: not a \"key = value\" line, ignored"},
  };
  for (const Case& c : cases) {
    DesktopConfigFile file;
    file.Parse(std::string("volume = 30\n") + c.line + "\nmute = yes\n");
    ASSERT_EQ(file.problems().size(), 1u) << c.line;
    EXPECT_EQ(file.problems()[0], c.problem);
    // The lines around it still count; the bad one changes nothing.
    EXPECT_EQ(file.settings().volume, 30) << c.line;
    EXPECT_EQ(file.settings().window_width, 0) << c.line;
    EXPECT_TRUE(file.settings().mute) << c.line;
  }
}

// Gamepad buttons bound to the pads and Esc: a bound button gives its game
// key in place of what it gave, a later line replaces an earlier one, a
// name of no button or a button bound twice is refused with its line.
TEST(DesktopConfigFile, GamepadButtonsBindToThePadsAndEsc) {
  using pc::PadAction;
  using pc::PadButton;
  DesktopConfigFile file;
  file.Parse(
      "pad1 = gamepad:LB, key:J, gamepad:a\n"
      "escape = gamepad:back\n"
      "pad2 = gamepad:rb\n"
      "pad2 = gamepad:r1, gamepad:rt\n"
      "pad3 = gamepad:z\n"
      "pad4 = gamepad:lb\n"
      "pad4 = lb\n");
  const pc::PadBindings b =
      pc::window::PadBindingsWith(file.settings().bindings.buttons);
  const auto at = [&](PadButton button) {
    return b.action[static_cast<size_t>(button)];
  };
  EXPECT_EQ(at(PadButton::kLeftShoulder), PadAction::kBlue);
  EXPECT_EQ(at(PadButton::kSouth), PadAction::kBlue);
  EXPECT_EQ(at(PadButton::kWest), PadAction::kBlue);  // the game's own stays
  EXPECT_EQ(at(PadButton::kBack), PadAction::kEscape);
  EXPECT_EQ(at(PadButton::kStart), PadAction::kEscape);
  EXPECT_EQ(at(PadButton::kRightShoulder), PadAction::kRed);
  EXPECT_EQ(at(PadButton::kRightTrigger), PadAction::kRed);
  EXPECT_EQ(at(PadButton::kEast), PadAction::kGreen);
  ASSERT_EQ(file.problems().size(), 3u);
  EXPECT_NE(file.problems()[0].find("line 5: pad3 wants a gamepad button's "
                                    "name (\"z\" is none of"),
            std::string::npos)
      << file.problems()[0];
  EXPECT_EQ(file.problems()[1],
            "line 6: pad4 gamepad:lb is bound to pad1 already, ignored");
  EXPECT_NE(file.problems()[2].find("line 7: pad4 wants key:NAME or "
                                    "gamepad:NAME"),
            std::string::npos)
      << file.problems()[2];
}

TEST(DesktopConfigFile, RewriteKeepsCommentsAndChangesKeysInPlace) {
  DesktopConfigFile file;
  file.Parse(kPlayersFile);
  DesktopSettings now = file.settings();
  now.window_width = 1000;
  now.window_height = 750;
  now.has_position = true;
  now.window_x = 40;
  now.window_y = -8;
  now.fullscreen = true;
  file.RememberWindow(now);
  EXPECT_EQ(file.Text(),
            "# my window\n"
            "window_width = 1000\n"
            "window_height = 750\n"
            "\n"
            "; old style comment\n"
            "scale = integer\n"
            "volume = 40\n"
            "mute = yes\n"
            "pause_on_focus_loss = on\n"
            "audio_device = USB Audio = front\n"
            "window_x = 40\n"
            "window_y = -8\n"
            "fullscreen = yes\n");
  DesktopConfigFile again;
  again.Parse(file.Text());
  EXPECT_EQ(again.settings().window_x, 40);
  EXPECT_EQ(again.settings().window_y, -8);
  EXPECT_TRUE(again.settings().fullscreen);
}

// A comment may follow a value: a # or ; at the value's start or after a
// blank. Inside a value, without a blank before it, either sign is the
// value's own.
TEST(DesktopConfigFile, ACommentMayFollowAValue) {
  struct Case {
    const char* line;
    const char* device;  // audio_device's value, or the line's problem
  } cases[] = {
      {"audio_device = front ; the USB one", "front"},
      {"audio_device = front# 2\t# second", "front# 2"},
      {"audio_device = a;b", "a;b"},
      {"audio_device =   # the default", ""},
      {"audio_device =#none", ""},
  };
  for (const Case& c : cases) {
    DesktopConfigFile file;
    file.Parse(c.line);
    EXPECT_TRUE(file.problems().empty()) << c.line;
    EXPECT_EQ(file.settings().audio_device, c.device) << c.line;
  }
  DesktopConfigFile file;
  file.Parse("scale = integer ; sharp\nvolume = 70 # loud\n");
  EXPECT_TRUE(file.problems().empty());
  EXPECT_EQ(file.settings().scale, ScaleMode::kInteger);
  EXPECT_EQ(file.settings().volume, 70);
  DesktopConfigFile wrong;
  wrong.Parse("volume = 70# loud\n");
  // No blank before the #: "70# loud" is the value, and no volume.
  ASSERT_EQ(wrong.problems().size(), 1u);
}

TEST(DesktopConfigFile, RewriteKeepsTheCommentAfterAValue) {
  DesktopConfigFile file;
  file.Parse(
      "window_x = 100      # where the window opens\n"
      "window_y =          ; unset yet\n"
      "window_width = 640 ;\n");
  DesktopSettings now = file.settings();
  now.has_position = true;
  now.window_x = 51;
  now.window_y = 60;
  now.window_width = 1000;
  now.window_height = 750;
  file.RememberWindow(now);
  EXPECT_EQ(file.Text(),
            "window_x = 51      # where the window opens\n"
            "window_y = 60          ; unset yet\n"
            "window_width = 1000 ;\n"
            "window_height = 750\n"
            "fullscreen = no\n");
}

TEST(DesktopConfigFile, PadAndEscapeBindings) {
  DesktopConfigFile file;
  file.Parse(
      "pad1 = key:Keypad1, key:J   # the right hand\n"
      "pad4 = key:Keypad4\n"
      "escape = key:F1\n"
      "pad2 = key:J\n"
      "pad3 = key:Nothing\n");
  ASSERT_EQ(file.problems().size(), 2u);
  EXPECT_EQ(file.problems()[0],
            "line 4: pad2 key:J is bound to pad1 already, ignored");
  EXPECT_EQ(file.problems()[1].rfind("line 5: pad3 wants a key's name", 0), 0u)
      << file.problems()[1];
  const pc::window::InputBindings& b = file.settings().bindings;
  EXPECT_EQ(b.keys.size(), 4u);
  EXPECT_EQ(BoundPlace(b, pc::KeyPlace{0x4F}).scan, 0x02);
  EXPECT_EQ(BoundPlace(b, pc::KeyPlace{0x24}).scan, 0x02);
  EXPECT_EQ(BoundPlace(b, pc::KeyPlace{0x4B}).scan, 0x05);
  EXPECT_EQ(BoundPlace(b, pc::KeyPlace{0x3B}).scan, 0x01);
}

// The README's example, copied as it stands, loads with no problem.
TEST(DesktopConfigFile, TheReadmesExampleLoadsClean) {
  std::ifstream in(std::string(GLINTER_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(in) << "README.md";
  std::string line;
  while (std::getline(in, line) && line != "## Window settings") {
  }
  while (std::getline(in, line) && line.rfind("```", 0) != 0) {
  }
  std::string block;
  while (std::getline(in, line) && line.rfind("```", 0) != 0) {
    block += line + "\n";
  }
  ASSERT_NE(block.find("audio_device"), std::string::npos) << block;
  DesktopConfigFile file;
  file.Parse(block);
  EXPECT_TRUE(file.problems().empty())
      << block << "\n"
      << ::testing::PrintToString(file.problems());
  EXPECT_EQ(file.settings().volume, 80);
  EXPECT_EQ(file.settings().audio_device, "");
  EXPECT_FALSE(file.settings().bindings.keys.empty());
}

// The settings file is written as the game's own files are: a link the
// player made (a dotfiles setup) stays a link and its target gets the
// settings; a link another user planted is left alone, and so is its
// target; the file's mode is kept.
TEST(DesktopConfigSave, FollowsTheGamesRulesForLinksAndModes) {
  struct Case {
    const char* name;
    bool link;
    uid_t link_owner;  // of the link, when there is one
    mode_t mode;       // of the file written to
    bool saved;
  };
  const Case cases[] = {
      {"a plain file keeps its mode", false, 0, 0640, true},
      {"the player's own link is written through", true, 0, 0600, true},
      {"another user's link is left alone", true, testing_support::kNobody,
       0600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    mkdir((folder.path() + "/glinter").c_str(), 0700);
    const std::string path = folder.path() + "/glinter/glinter.conf";
    const std::string target = c.link ? folder.path() + "/dotfiles.conf" : path;
    std::ofstream(target) << "volume = 90\n";
    ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
    if (c.link) {
      ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
      ASSERT_EQ(lchown(path.c_str(), c.link_owner, static_cast<gid_t>(-1)), 0);
    }
    DesktopConfigFile file;
    file.Parse("volume = 20\n");
    EXPECT_EQ(pc::window::SaveDesktopConfig(path, file), c.saved);
    std::stringstream text;
    text << std::ifstream(target).rdbuf();
    EXPECT_EQ(text.str(), c.saved ? "volume = 20\n" : "volume = 90\n");
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), c.link);
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
  }
}

TEST(DesktopConfigSave, MakesTheMissingFolders) {
  TempFolder folder;
  const std::string path = folder.path() + "/config/glinter/glinter.conf";
  DesktopConfigFile file;
  file.Parse("# mine\n");
  ASSERT_TRUE(pc::window::SaveDesktopConfig(path, file));
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  EXPECT_EQ(text.str(), "# mine\n");
}

TEST(DesktopConfigLoad, MissingFileIsEmptyAndAFolderIsRefused) {
  TempFolder folder;
  DesktopConfigFile file;
  std::string error;
  EXPECT_TRUE(
      pc::window::LoadDesktopConfig(folder.path() + "/none", file, error));
  EXPECT_EQ(file.Text(), "");
  EXPECT_FALSE(pc::window::LoadDesktopConfig(folder.path(), file, error));
  EXPECT_FALSE(error.empty());
}

TEST(ResolveDesktopSettings, OptionsOverrideTheFile) {
  TempFolder folder;
  const std::string path = folder.path() + "/glinter.conf";
  std::ofstream(path) << "scale = nearest\nvolume = 40\nfullscreen = no\n";
  pc::window::DesktopOverrides overrides;
  overrides.config_path = path;
  std::string used;
  DesktopSettings s = pc::window::ResolveDesktopSettings(overrides, used);
  EXPECT_EQ(used, path);
  EXPECT_EQ(s.scale, ScaleMode::kNearest);
  EXPECT_EQ(s.volume, 40);
  overrides.scale = ScaleMode::kInteger;
  overrides.volume = 90;
  overrides.fullscreen = true;
  overrides.mute = true;
  s = pc::window::ResolveDesktopSettings(overrides, used);
  EXPECT_EQ(s.scale, ScaleMode::kInteger);
  EXPECT_EQ(s.volume, 90);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_TRUE(s.mute);
}

TEST(DefaultDesktopConfigPath, FollowsXdgConfigHomeThenHome) {
  const char* saved_xdg = std::getenv("XDG_CONFIG_HOME");
  const char* saved_home = std::getenv("HOME");
  const std::string xdg = saved_xdg ? saved_xdg : "";
  const std::string home = saved_home ? saved_home : "";
  setenv("HOME", "/home/player", 1);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(pc::window::DefaultDesktopConfigPath(),
            "/cfg/glinter/glinter.conf");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_EQ(pc::window::DefaultDesktopConfigPath(),
            "/home/player/.config/glinter/glinter.conf");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(pc::window::DefaultDesktopConfigPath(),
            "/home/player/.config/glinter/glinter.conf");
  if (saved_xdg) setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  if (saved_home)
    setenv("HOME", home.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
