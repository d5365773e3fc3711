/*
 * Follows the window's settings file from text to settings and back, then onto the disk. Text goes
 * in through Parse(), comes out as settings and problems, takes the window's new state through
 * RememberWindow() and is given back by Text(); the later tests pass the same object through
 * loading and saving in temporary folders. They check the refusals as closely as the successes,
 * with the file's bytes, mode, owner and link compared afterwards. Cases that give a file or link
 * to another user, or play as one, depend on running as root.
 */
#include "machine/window/desktop_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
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

// Uneven on purpose: blanks around a key, none around an equals sign, both comment signs, "yes"
// beside "on", and a value with an equals sign in it. Two tests use it, one for reading and one
// for rewriting, so a change here must be carried into both.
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
  // The sample has no window_x, window_y or fullscreen, so these two checks hold the values a
  // setting has when its key is absent.
  EXPECT_FALSE(s.has_position);
  EXPECT_FALSE(s.fullscreen);
  EXPECT_EQ(s.scale, ScaleMode::kInteger);
  EXPECT_EQ(s.volume, 40);
  EXPECT_TRUE(s.mute);
  EXPECT_TRUE(s.pause_on_focus_loss);
  // Only the first equals sign parts key from value; the second one belongs to the device's name.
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
    // Zero is the width when none has been read, so the refused 100 must not have been stored or
    // raised to the lower limit of 320.
    EXPECT_EQ(file.settings().window_width, 0) << c.line;
    EXPECT_TRUE(file.settings().mute) << c.line;
  }
}

// A key found in the text is changed on its own line, and its spacing becomes regular: "
// window_height=960   " turns into "window_height = 750". Keys the text lacks are added at the
// end. Lines the window has no say in keep their spelling, such as "on" for pause_on_focus_loss.
TEST(DesktopConfigFile, RewriteKeepsCommentsAndChangesKeysInPlace) {
  DesktopConfigFile file;
  file.Parse(kPlayersFile);
  // Starts from what was read, so only the fields set below differ from the file.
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
  // Reading the result back shows that the writer's form is one the parser takes, the negative
  // position included.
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
  // In "front# 2\t# second" the first # touches the word before it and stays in the value, while
  // the second follows a tab and opens the comment. The blanks before a comment are not part of
  // the value either, and a value that is all comment is empty without being a problem.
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

// The blanks between value and comment are kept as they were, not realigned: 100 becomes 51 and
// the comment moves one column left. For the empty window_y the new value goes right after the
// equals sign's blank, with the old gap behind it. A comment sign with nothing after it survives
// too.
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
  // Only the start of this message is compared, so the wording after it may change without
  // breaking the test.
  EXPECT_EQ(file.problems()[1].rfind("line 5: pad3 wants a key's name", 0), 0u)
      << file.problems()[1];
  const pc::window::InputBindings& b = file.settings().bindings;
  // The four are Keypad1, J, Keypad4 and F1; the refused J of pad2 and the unknown name of pad3
  // add nothing.
  EXPECT_EQ(b.keys.size(), 4u);
  // Both keys of pad1 must lead to the same place, 0x02, while pad4 leads to 0x05 and escape to
  // 0x01.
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
  // Three scans share one stream, so their order matters: up to the heading, up to the fence that
  // opens the first code block after it, then the lines up to the closing fence.
  while (std::getline(in, line) && line != "## Window settings") {
  }
  while (std::getline(in, line) && line.rfind("```", 0) != 0) {
  }
  std::string block;
  while (std::getline(in, line) && line.rfind("```", 0) != 0) {
    block += line + "\n";
  }
  // Without this check a renamed heading would leave the block empty, and an empty text has no
  // problems to report.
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
    // Without a link the target is the settings path itself, so the checks on contents and mode
    // below serve both kinds of case.
    const std::string target = c.link ? folder.path() + "/dotfiles.conf" : path;
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // mode is set and the file is saved over.
    std::ofstream(target) << "volume = 90\n";
    ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
    if (c.link) {
      ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
      // Changes the owner of the link and not of its target; a group of -1 leaves the group as it
      // is.
      ASSERT_EQ(lchown(path.c_str(), c.link_owner, static_cast<gid_t>(-1)), 0);
    }
    DesktopConfigFile file;
    file.Parse("volume = 20\n");
    std::string why;
    EXPECT_EQ(pc::window::SaveDesktopConfig(path, file, why), c.saved) << why;
    std::stringstream text;
    text << std::ifstream(target).rdbuf();
    EXPECT_EQ(text.str(), c.saved ? "volume = 20\n" : "volume = 90\n");
    struct stat st {};
    // lstat looks at the path itself and would show a link that had been replaced by a plain file.
    // The stat below follows the link to the file whose mode must be kept.
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), c.link);
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
  }
}

// Two levels are missing here, "config" and "glinter" inside it, so making just the last one would
// not do. A text with no settings at all is saved as it stands.
TEST(DesktopConfigSave, MakesTheMissingFolders) {
  TempFolder folder;
  const std::string path = folder.path() + "/config/glinter/glinter.conf";
  DesktopConfigFile file;
  file.Parse("# mine\n");
  std::string why;
  ASSERT_TRUE(pc::window::SaveDesktopConfig(path, file, why)) << why;
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  EXPECT_EQ(text.str(), "# mine\n");
}

// A missing file counts as a successful read of an empty one, as on a first start. A path that
// cannot be read as a file is an error and must come with a reason.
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
  // Resolved once without options to show that the file's values arrive, so that the second call
  // proves the options replaced them. The mute option has no line in the file and must work alone.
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
  // The values are copied because setenv may make the pointers from getenv stale; afterwards the
  // pointers serve only to tell whether a variable was set. The checks are EXPECT and not ASSERT,
  // so a failed one does not return before the environment is put back.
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

namespace {

// A session's start and end with the window's settings file, as the
// window does them: read, then the window's size remembered and written.
struct ConfSession {
  bool read = false;     // LoadDesktopConfig took it
  bool written = false;  // SaveDesktopConfig wrote it
  std::string said;      // the read's error and problems, the write's why
  int volume = -1;       // as read
};

// Gathers every message into one string without separators, which is why the cases look for a
// piece of it. When the read is refused the session ends there: nothing is saved, and the volume
// is the one the settings hold without a file, 100.
ConfSession EndASession(const std::string& path) {
  ConfSession session;
  DesktopConfigFile file;
  std::string error;
  session.read = pc::window::LoadDesktopConfig(path, file, error);
  session.said = error;
  for (const std::string& problem : file.problems()) session.said += problem;
  session.volume = file.settings().volume;
  if (!session.read) return session;
  DesktopSettings now = file.settings();
  now.window_width = 1000;
  now.window_height = 750;
  file.RememberWindow(now);
  std::string why;
  session.written = pc::window::SaveDesktopConfig(path, file, why);
  session.said += why;
  return session;
}

// EndASession as the user nobody, in a child.
ConfSession EndASessionAsNobody(const std::string& path) {
  // A child process is needed because giving up root cannot be undone, and the tests after this
  // one need it. The result comes back as text through a pipe, since the child's memory is its
  // own.
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // The group goes first: once the user is nobody, the process may no longer change its group.
    if (setgid(testing_support::kNogroup) != 0 ||
        setuid(testing_support::kNobody) != 0) {
      _exit(1);
    }
    const ConfSession s = EndASession(path);
    // Two letters, the volume, a blank, then the messages: a file read but not written at volume
    // 30 gives "r-30 " and the reason. The volume has no blank in it, so the parent can split at
    // the first one.
    const std::string report = std::string(s.read ? "r" : "-") +
                               (s.written ? "w" : "-") +
                               std::to_string(s.volume) + " " + s.said;
    if (write(fds[1], report.data(), report.size()) < 0) _exit(1);
    // Leaves without the exit handlers and buffered output that the child inherited from the test
    // program.
    _exit(0);
  }
  // The parent's own writing end must be closed, or the read loop below would never see the end of
  // the pipe.
  close(fds[1]);
  std::string report;
  char buffer[512];
  // Reads to the end before waiting for the child; the other way round, a report larger than the
  // pipe would leave both waiting.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
    report.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ConfSession s;
  // A child that failed before reporting leaves the defaults, and their volume of -1 matches no
  // case, so the test fails instead of passing by chance.
  if (report.size() < 3) return s;
  s.read = report[0] == 'r';
  s.written = report[1] == 'w';
  s.volume = std::atoi(report.c_str() + 2);
  s.said = report.substr(report.find(' ') + 1);
  return s;
}

// The first MiB of a file (a huge one is compared by its start).
std::string FileText(const std::string& path) {
  std::string text(1 << 20, '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

// The settings file under the game's rules for its own files, and never
// written unless the program would read it back whole.
TEST(DesktopConfigRules, WhatASessionReadsAndWhetherItWrites) {
  struct Case {
    const char* name;
    // Makes the settings file (or the link) at `path`, the real file at
    // `target`, in `folder`.
    std::function<void(const std::string& path, const std::string& target)>
        make;
    bool link;       // `path` is a link to `target`
    bool as_nobody;  // played by nobody (root plays otherwise)
    bool read;
    bool written;
    int volume;        // as read
    const char* said;  // a piece of what the session says, or ""
  };
  // Returns a maker that runs later, inside the case's own folder, so it holds copies of the
  // contents and mode. The mode is set after writing, which gives the exact bits whatever the
  // umask and lets a read-only file be filled first.
  const auto text = [](std::string contents, mode_t mode = 0644) {
    return [contents, mode](const std::string&, const std::string& target) {
      std::ofstream(target, std::ios::binary) << contents;
      chmod(target.c_str(), mode);
    };
  };
  const auto owned_by = [&](uid_t owner, std::string contents) {
    return [contents, owner](const std::string&, const std::string& target) {
      std::ofstream(target) << contents;
      chown(target.c_str(), owner, static_cast<gid_t>(-1));
    };
  };
  // A file of exactly `size` bytes: "volume = 30" first, comment lines of
  // 64 bytes, and "volume = 70" last.
  const auto sized = [](size_t size) {
    // For 65536 bytes the first and last lines take 12 each and leave 65512: 1023 comment lines of
    // 64 bytes and a filler of 40. With 4096 bytes more, the first 65536 hold 1024 whole lines and
    // part of another, so "volume = 70" is not reached and the volume stays 30.
    return [size](const std::string&, const std::string& target) {
      const std::string first = "volume = 30\n";
      const std::string last = "volume = 70\n";
      std::string body = first;
      const size_t middle = size - first.size() - last.size();
      for (size_t i = 0; i < middle / 64; ++i) {
        body += "# " + std::string(61, 'c') + "\n";
      }
      // The filler's length includes its line end. With no remainder the line is left out, as
      // subtracting one from zero would wrap to a huge size.
      if (middle % 64 != 0) body += std::string(middle % 64 - 1, '#') + "\n";
      std::ofstream(target, std::ios::binary) << body << last;
    };
  };
  // A bad value under a known key is reported and the file is written anyway, but a line that is
  // no setting at all, bytes that are not text or a size past the bound stop the write. A volume
  // of 100 means that no volume line was taken.
  const Case cases[] = {
      {"a plain file", text("volume = 30\n"), false, false, true, true, 30, ""},
      {"mode 0640 is kept", text("volume = 30\n", 0640), false, false, true,
       true, 30, ""},
      {"read-only, played by root", text("volume = 30\n", 0444), false, false,
       true, false, 30, "read-only"},
      {"read-only, played by its owner", text("volume = 30\n", 0444), false,
       true, true, false, 30, ""},
      {"the player's link to the player's file", text("volume = 30\n"), true,
       false, true, true, 30, ""},
      {"root's link to a file of another user",
       owned_by(testing_support::kNobody, "volume = 30\n"), true, false, true,
       false, 30, "a link to a file of another user"},
      {"nobody's link to root's file, played by nobody",
       owned_by(0, "volume = 30\n"), true, true, true, false, 30, ""},
      {"binary",
       text(std::string("volume = 30\n\x7f"
                        "ELF\x02\x01\x00\x1b[2J",
                        22)),
       false, false, false, false, 100,
       "holds bytes that are not text, the first on line 2"},
      {"a text file that is no settings file",
       text("root:$y$j9T$salt:19000:0:99999:7:::\nvolume = 30\n"), false, false,
       true, false, 30, "its line 1 is not a \"key = value\" line"},
      {"a window size past any display", text("window_width = 99999999999\n"),
       false, false, true, true, 100, "window_width wants a size from 320"},
      {"at the bound, growing past it",
       sized(pc::window::kLargestDesktopConfig), false, false, true, false, 70,
       "it would grow past 65536 bytes"},
      {"over the bound: read up to it, left as it is",
       sized(pc::window::kLargestDesktopConfig + 4096), false, false, true,
       false, 30, "only its first 1024 lines are read"},
      {"huge, with nothing but a hole after its first line",
       [](const std::string&, const std::string& target) {
         std::ofstream(target) << "volume = 30\n";
         truncate(target.c_str(), off_t{1} << 40);
       },
       false, false, false, false, 100, "not text, the first on line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only root can turn into nobody, so these cases are passed over for other users.
    if (c.as_nobody && geteuid() != 0) continue;
    TempFolder folder;
    // The user nobody must be able to pass through this folder to reach the settings path.
    chmod(folder.path().c_str(), 0755);
    const std::string conf_folder = folder.path() + "/glinter";
    mkdir(conf_folder.c_str(), 0755);
    const std::string path = conf_folder + "/glinter.conf";
    const std::string target = c.link ? folder.path() + "/dotfiles.conf" : path;
    c.make(path, target);
    if (c.link) {
      ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    }
    if (c.as_nobody) {
      // The player's own folder, file and link; the cases that give the
      // file to root keep it root's.
      const auto group_kept = static_cast<gid_t>(-1);
      // Owning the folder lets nobody create files there, so a refused write comes from the rules
      // on the file or link and not from the folder's permissions.
      chown(conf_folder.c_str(), testing_support::kNobody, group_kept);
      if (c.link) {
        lchown(path.c_str(), testing_support::kNobody, group_kept);
      } else {
        chown(path.c_str(), testing_support::kNobody, group_kept);
      }
    }
    struct stat before {};
    ASSERT_EQ(stat(target.c_str(), &before), 0);
    // Taken before the session so that a refused write can be shown to have left the bytes alone.
    const std::string text_before = FileText(target);
    const ConfSession s =
        c.as_nobody ? EndASessionAsNobody(path) : EndASession(path);
    EXPECT_EQ(s.read, c.read) << s.said;
    EXPECT_EQ(s.written, c.written) << s.said;
    EXPECT_EQ(s.volume, c.volume);
    EXPECT_NE(s.said.find(c.said), std::string::npos) << s.said;
    const std::string text_after = FileText(target);
    if (c.written) {
      EXPECT_NE(text_after.find("window_width = 1000\n"), std::string::npos);
      EXPECT_LE(text_after.size(), pc::window::kLargestDesktopConfig);
    } else {
      EXPECT_EQ(text_after, text_before);
    }
    struct stat after {};
    ASSERT_EQ(stat(target.c_str(), &after), 0);
    // Mode and owner must hold whether or not the session wrote, so a save that swaps in a new
    // file has to carry both over.
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(after.st_uid, before.st_uid);
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_EQ(S_ISLNK(after.st_mode), c.link);
  }
}

}  // namespace

namespace {

// A session's start removes what killed writes of the settings file left
// beside it, and nothing else.
TEST(DesktopConfigTemporaries, KilledWritesLeftoversGoAtTheStart) {
  struct Case {
    const char* name;
    mode_t mode;
    int age_seconds;
    bool removed;
  };
  // The first name goes even at age 0. A name in mkstemp's form has to be old as well: Ab3dE9 at
  // 120 seconds goes, Xy7890 at 0 seconds stays because a running write may own it.
  const Case cases[] = {
      {".glinter.conf.999999999.0123456789abcdef.glinter-tmp", 0600, 0, true},
      {"glinter.conf.Ab3dE9", 0600, 120, true},
      {"glinter.conf.q8WZp1", 0600, 120, true},
      {"glinter.conf.Ab3dE9x", 0600, 120, false},  // not mkstemp's form
      {"glinter.conf.Xy7890", 0600, 0, false},     // may be being written
      {"glinter.conf.backup", 0600, 120, false},   // a word: the player's
      {"glinter.conf.Backup", 0644, 120, false},   // not private: the player's
      {"other.conf.Ab3dE9", 0600, 120, false},     // another file's
  };
  TempFolder folder;
  const std::string conf = folder.path() + "/glinter.conf";
  std::ofstream(conf) << "volume = 40\n";
  for (const Case& c : cases) {
    const std::string path = folder.path() + "/" + c.name;
    std::ofstream(path) << "volume = 40\n";
    chmod(path.c_str(), c.mode);
    // Holds the access time and the modification time, in that order. They are set after the file
    // is written, because writing would make it new again.
    const timeval then[2] = {{time(nullptr) - c.age_seconds, 0},
                             {time(nullptr) - c.age_seconds, 0}};
    utimes(path.c_str(), then);
  }
  pc::window::DesktopOverrides overrides;
  overrides.config_path = conf;
  std::string used;
  // The one call both reads the settings and clears the leftovers. All the files exist before it,
  // so each name is judged with the others beside it, and the volume shows that the settings file
  // was read as usual.
  EXPECT_EQ(pc::window::ResolveDesktopSettings(overrides, used).volume, 40);
  for (const Case& c : cases) {
    EXPECT_EQ(folder.Exists(c.name), !c.removed) << c.name;
  }
}

}  // namespace
