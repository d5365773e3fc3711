/*
 * Checks how the window's settings travel between a text file, HostConfigFile and HostSettings.
 * Parsing turns "key = value" lines into settings and collects a numbered problem for each line it
 * refuses, and rewriting changes the text without losing the player's comments. The save and load
 * tests work on real files in a temporary folder, including a link in the file's place, missing
 * folders and a folder given as the file. The last tests cover which source wins: options over the
 * file, and XDG_CONFIG_HOME over HOME for the default path.
 */
#include "machine/window/host_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "machine/window/host_options.h"
#include "support/test_machine.h"

namespace {

using pc::window::HostConfigFile;
using pc::window::HostSettings;
using pc::window::ScaleMode;
using testing_support::TempFolder;

// Mixes what a hand-edited file may hold: both comment signs, a blank line, uneven spaces, "yes"
// beside "on", and a value with its own equals sign. Both the reading and the rewriting test use
// it, so a changed line affects both.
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

TEST(HostConfigFile, ReadsEveryKey) {
  HostConfigFile file;
  file.Parse(kPlayersFile);
  const HostSettings& s = file.settings();
  // Comments and blank lines are skipped silently; they don't count as problems.
  EXPECT_TRUE(file.problems().empty());
  EXPECT_EQ(s.window_width, 1280);
  EXPECT_EQ(s.window_height, 960);
  // The text names neither a position nor fullscreen, so both must stay off.
  EXPECT_FALSE(s.has_position);
  EXPECT_FALSE(s.fullscreen);
  EXPECT_EQ(s.scale, ScaleMode::kInteger);
  EXPECT_EQ(s.volume, 40);
  EXPECT_TRUE(s.mute);
  EXPECT_TRUE(s.pause_on_focus_loss);
  // Just the first equals sign splits the line; later ones belong to the value.
  EXPECT_EQ(s.audio_device, "USB Audio = front");
}

TEST(HostConfigFile, BadLinesAreReportedWithTheirNumberAndIgnored) {
  struct Case {
    const char* line;
    const char* problem;
  } cases[] = {
      {"volume = 140", "line 2: volume wants 0 to 100, ignored"},
      {"volume = loud", "line 2: volume wants 0 to 100, ignored"},
      {"window_width = 100", "line 2: window_width wants a size from 320 to 32767, ignored"},
      {"fullscreen = maybe", "line 2: fullscreen wants yes or no, ignored"},
      {"scale = Integer", "line 2: scale wants sharp, integer or nearest, ignored"},
      {"colour = blue", "line 2: colour is not a setting, ignored"},
      {"just words", "line 2: not a \"key = value\" line, ignored"},
      {" = 3", "line 2: not a \"key = value\" line, ignored"},
  };
  for (const Case& c : cases) {
    HostConfigFile file;
    file.Parse(std::string("volume = 30\n") + c.line + "\nmute = yes\n");
    // This has to be an ASSERT, because the next line reads problems()[0], which an empty list
    // doesn't have.
    ASSERT_EQ(file.problems().size(), 1u) << c.line;
    EXPECT_EQ(file.problems()[0], c.problem);
    // The lines around it still count; the bad one changes nothing.
    EXPECT_EQ(file.settings().volume, 30) << c.line;
    // No width was accepted, so it keeps its starting value of 0; the refused 100 must not slip in
    // or be raised to the minimum of 320.
    EXPECT_EQ(file.settings().window_width, 0) << c.line;
    EXPECT_TRUE(file.settings().mute) << c.line;
  }
}

TEST(HostConfigFile, RewriteKeepsCommentsAndChangesKeysInPlace) {
  HostConfigFile file;
  file.Parse(kPlayersFile);
  // A separate copy: changing it leaves the file's own settings alone until RememberWindow takes
  // it over.
  HostSettings now = file.settings();
  now.window_width = 1000;
  now.window_height = 750;
  now.has_position = true;
  now.window_x = 40;
  now.window_y = -8;
  now.fullscreen = true;
  file.RememberWindow(now);
  // Keys already in the text keep their place but are written with even spacing, so "
  // window_height=960   " becomes "window_height = 750". Keys that were not there go to the end,
  // and the other lines stay as they were.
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
  // Parsing the written text again shows that it is valid input, with the minus sign of -8 intact.
  HostConfigFile again;
  again.Parse(file.Text());
  EXPECT_EQ(again.settings().window_x, 40);
  EXPECT_EQ(again.settings().window_y, -8);
  EXPECT_TRUE(again.settings().fullscreen);
}

TEST(HostConfigSave, ReplacesAPlantedLinkInsteadOfWritingThroughIt) {
  TempFolder folder;
  const std::string target = folder.path() + "/precious";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // save runs.
  std::ofstream(target) << "keep me\n";
  mkdir((folder.path() + "/glinter").c_str(), 0700);
  const std::string path = folder.path() + "/glinter/glinter.conf";
  // The link takes the place of the settings file and points at the other one. A plain open for
  // writing would follow it and overwrite "keep me".
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  HostConfigFile file;
  file.Parse("volume = 20\n");
  ASSERT_TRUE(pc::window::SaveHostConfig(path, file));
  std::stringstream precious;
  precious << std::ifstream(target).rdbuf();
  EXPECT_EQ(precious.str(), "keep me\n");
  struct stat st{};
  // lstat describes the path itself. stat would follow a link and report its regular target, so
  // the check would pass even with the link still there.
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  HostConfigFile read;
  std::string error;
  ASSERT_TRUE(pc::window::LoadHostConfig(path, read, error));
  EXPECT_EQ(read.settings().volume, 20);
}

TEST(HostConfigSave, MakesTheMissingFolders) {
  TempFolder folder;
  // Two levels are missing here, "config" and "glinter" inside it, so creating just the last
  // folder would not be enough.
  const std::string path = folder.path() + "/config/glinter/glinter.conf";
  HostConfigFile file;
  file.Parse("# mine\n");
  ASSERT_TRUE(pc::window::SaveHostConfig(path, file));
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  EXPECT_EQ(text.str(), "# mine\n");
}

TEST(HostConfigLoad, MissingFileIsEmptyAndAFolderIsRefused) {
  TempFolder folder;
  HostConfigFile file;
  std::string error;
  // A file that doesn't exist counts as success with empty text, as on a first start. A path that
  // exists but is a folder is a failure and must give a message.
  EXPECT_TRUE(pc::window::LoadHostConfig(folder.path() + "/none", file, error));
  EXPECT_EQ(file.Text(), "");
  EXPECT_FALSE(pc::window::LoadHostConfig(folder.path(), file, error));
  EXPECT_FALSE(error.empty());
}

TEST(ResolveHostSettings, OptionsOverrideTheFile) {
  TempFolder folder;
  const std::string path = folder.path() + "/glinter.conf";
  std::ofstream(path) << "scale = nearest\nvolume = 40\nfullscreen = no\n";
  pc::window::HostOverrides overrides;
  overrides.config_path = path;
  std::string used;
  // With nothing but the path overridden, the file's values come through, and `used` reports which
  // file was read.
  HostSettings s = pc::window::ResolveHostSettings(overrides, used);
  EXPECT_EQ(used, path);
  EXPECT_EQ(s.scale, ScaleMode::kNearest);
  EXPECT_EQ(s.volume, 40);
  // The same overrides are resolved again with values set. Fullscreen turns the file's "no" into
  // yes, and mute, which the file doesn't mention, comes from the options alone.
  overrides.scale = ScaleMode::kInteger;
  overrides.volume = 90;
  overrides.fullscreen = true;
  overrides.mute = true;
  s = pc::window::ResolveHostSettings(overrides, used);
  EXPECT_EQ(s.scale, ScaleMode::kInteger);
  EXPECT_EQ(s.volume, 90);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_TRUE(s.mute);
}

TEST(DefaultHostConfigPath, FollowsXdgConfigHomeThenHome) {
  const char* saved_xdg = std::getenv("XDG_CONFIG_HOME");
  const char* saved_home = std::getenv("HOME");
  // The values are copied before the first setenv, which may make the pointers from getenv
  // invalid. Afterwards the pointers serve just to tell whether a variable was set at all.
  const std::string xdg = saved_xdg ? saved_xdg : "";
  const std::string home = saved_home ? saved_home : "";
  setenv("HOME", "/home/player", 1);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(pc::window::DefaultHostConfigPath(), "/cfg/glinter/glinter.conf");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_EQ(pc::window::DefaultHostConfigPath(),
            "/home/player/.config/glinter/glinter.conf");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(pc::window::DefaultHostConfigPath(),
            "/home/player/.config/glinter/glinter.conf");
  // XDG_CONFIG_HOME is already unset here, so it needs work only if it had a value; HOME still
  // holds the test's path and must be put back or removed. The checks above are EXPECTs, so a
  // failure still reaches this point.
  if (saved_xdg) setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  if (saved_home) setenv("HOME", home.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
