// The host's own settings for the window (size, place, scaling, volume,
// pause, audio device), kept in a plain text file of `key = value` lines
// in the player's XDG config folder. These are the port's settings, not
// the game's: the game's own three settings stay in its GLINT2_1.CFG.
//
// The file is the player's to edit: blank lines and comment lines
// (starting with # or ;) are kept when the program rewrites it, each key
// it changes is rewritten on its own line in place (with the comment after
// its value, a # or ; after a blank), and new keys go at the end. A line it
// cannot read is reported once, with its number, and left as it is.
#pragma once

#include <string>
#include <vector>

#include "machine/window/input_bindings.h"
#include "machine/window/picture_layout.h"

namespace pc::window {

struct DesktopSettings {
  int window_width = 0;  // 0: the default size for the desktop
  int window_height = 0;
  bool has_position = false;
  int window_x = 0;
  int window_y = 0;
  bool fullscreen = false;
  ScaleMode scale = ScaleMode::kSharp;
  int volume = 100;  // percent of full level
  bool mute = false;
  bool pause_on_focus_loss = false;
  std::string audio_device;  // empty: the system's default output
  InputBindings bindings;    // pad1..pad4, escape: other keys for the game's
};

// The largest settings file read: a settings file is small, and anything
// past this is not one. A longer one is read up to it (its whole lines).
constexpr size_t kLargestDesktopConfig = 64 * 1024;

// The smallest window the picture can be used in.
constexpr int kMinimumWindowWidth = 320;
constexpr int kMinimumWindowHeight = 240;

class DesktopConfigFile {
 public:
  // Reads the file's text; settings() holds what it sets over the
  // defaults, problems() one message per line that could not be used.
  void Parse(const std::string& text);
  const DesktopSettings& settings() const { return settings_; }
  const std::vector<std::string>& problems() const { return problems_; }
  // Adds a message about the file as a whole to problems().
  void AddProblem(const std::string& problem) { problems_.push_back(problem); }
  // The number of lines read.
  size_t line_count() const { return lines_.size(); }

  // Gives `key` the value `value`: its last line is rewritten in place,
  // or a new line is added at the end.
  void Set(const std::string& key, const std::string& value);
  // The window's size, place and fullscreen, as the program leaves them.
  void RememberWindow(const DesktopSettings& now);
  // The volume and mute, as the program leaves them.
  void RememberSound(const DesktopSettings& now);

  // The file's text, every line ending in a newline.
  std::string Text() const;

  // Only the first part of a file larger than kLargestDesktopConfig was
  // read (its lines up to the bound): writing it back would cut the rest.
  void MarkCut() { cut_ = true; }
  // True when writing Text() back gives a file the program reads whole as
  // its settings: it was read whole, every line is a comment, blank or a
  // "key = value" line (a file with other lines may not be a settings file
  // at all), and it fits the bound. Else false, with `why` set.
  bool MayBeWritten(std::string& why) const;

 private:
  // Applies one `key = value`; returns an empty string, or what is wrong.
  std::string Apply(const std::string& key, const std::string& value);

  std::vector<std::string> lines_;
  DesktopSettings settings_;
  std::vector<std::string> problems_;
  int first_stray_line_ = 0;  // the first that is no "key = value" line
  bool cut_ = false;
};

// $XDG_CONFIG_HOME/glinter/glinter.conf, or ~/.config/glinter/glinter.conf;
// empty when neither variable is set.
std::string DefaultDesktopConfigPath();

// Reads the file at `path` into `file`. A missing file reads as empty; a
// file larger than kLargestDesktopConfig is read up to it, with a line in
// problems() saying so. Returns false (with `error`) only when it exists
// and cannot be read, or holds bytes that are not text (a NUL, a control
// character other than a tab or a carriage return): that is no settings
// file, and it is left as it is.
bool LoadDesktopConfig(const std::string& path, DesktopConfigFile& file,
                       std::string& error);

// Writes `file` to `path` as the game's own files are written
// (host_files/atomic_write.h): whole or not at all, its owner and mode
// kept, a read-only file left alone, a link written through to its target
// (one another user made, or one to a file of another user, is left
// alone). Never a file it would not read whole (MayBeWritten). Makes the
// folder if it is missing. False, with `why`, when the file may not be
// replaced or the write failed.
bool SaveDesktopConfig(const std::string& path, const DesktopConfigFile& file,
                       std::string& why);

}  // namespace pc::window
