/*
 * Keeps the settings file as its raw lines beside the values read from them, so that a save
 * changes only the lines it must and leaves comments, blank lines and order alone. LoadHostConfig
 * hands the text to Parse, which splits each line and lets Apply check and store the value; a
 * refused line changes no setting and is noted as a problem. Set rewrites or adds one line and
 * applies it, and SaveHostConfig writes the joined lines to a new file that takes the old one's
 * place. Parse clears everything, so changes through Set belong after the load.
 */
#include "machine/window/host_config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace pc::window {

namespace {

// The carriage return counts as a blank because getline leaves it at the end of a line in a file
// with CRLF line ends.
constexpr const char* kSpaces = " \t\r";

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(kSpaces);
  if (first == std::string::npos) return "";
  const size_t last = s.find_last_not_of(kSpaces);
  return s.substr(first, last - first + 1);
}

bool IsComment(const std::string& trimmed) {
  return trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';';
}

// Splits `key = value`; false when the line has no '=' or no key.
bool SplitLine(const std::string& line, std::string& key, std::string& value) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return !key.empty();
}

// Writes `out` only on success. The end pointer catches trailing text ("80%" stops at the '%' and
// is refused) and errno catches a number too large for long; the range check then makes the cast
// to int lossless.
bool ParseInt(const std::string& text, int low, int high, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

// The words match in lower case only: "Yes" is refused, and `out` keeps its value.
bool ParseBool(const std::string& text, bool& out) {
  for (const char* yes : {"yes", "true", "on", "1"}) {
    if (text == yes) return out = true, true;
  }
  for (const char* no : {"no", "false", "off", "0"}) {
    if (text == no) return out = false, true;
  }
  return false;
}

const char* YesNo(bool b) { return b ? "yes" : "no"; }

// Window sizes and places beyond any desktop are mistakes.
constexpr int kLargestCoordinate = 32767;

// Creates the missing parents first, by recursion: mkdir makes one level at a time. The test for a
// slash past position 0 ends the recursion at the root or at the first part of a relative path.
bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  struct stat st{};
  if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0 &&
      !MakeFolders(folder.substr(0, slash))) {
    return false;
  }
  // EEXIST counts as success, since another process may create the folder between the stat and the
  // mkdir.
  return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// A write may take fewer bytes than it was given, so the loop goes on from `done`. A result of 0
// counts as failure, or the loop might never end.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string HostConfigFile::Apply(const std::string& key,
                                  const std::string& value) {
  HostSettings& s = settings_;
  if (key == "window_width" || key == "window_height") {
    const int low = key == "window_width" ? kMinimumWindowWidth
                                          : kMinimumWindowHeight;
    int& field = key == "window_width" ? s.window_width : s.window_height;
    return ParseInt(value, low, kLargestCoordinate, field)
               ? ""
               : "wants a size from " + std::to_string(low) + " to " +
                     std::to_string(kLargestCoordinate);
  }
  if (key == "window_x" || key == "window_y") {
    if (!ParseInt(value, -kLargestCoordinate, kLargestCoordinate,
                  key == "window_x" ? s.window_x : s.window_y)) {
      return "wants a whole number of pixels";
    }
    s.has_position = true;
    return "";
  }
  if (key == "fullscreen") {
    return ParseBool(value, s.fullscreen) ? "" : "wants yes or no";
  }
  if (key == "scale") {
    return ParseScaleMode(value.c_str(), s.scale)
               ? ""
               : "wants sharp, integer or nearest";
  }
  if (key == "volume") {
    return ParseInt(value, 0, 100, s.volume) ? "" : "wants 0 to 100";
  }
  if (key == "mute") return ParseBool(value, s.mute) ? "" : "wants yes or no";
  if (key == "pause_on_focus_loss") {
    return ParseBool(value, s.pause_on_focus_loss) ? "" : "wants yes or no";
  }
  if (key == "audio_device") {
    s.audio_device = value;
    return "";
  }
  return "is not a setting";
}

// A later line for the same key overrides an earlier one, as the lines are applied in order.
// Problems number the lines from 1, counting blank lines and comments too, so that the number
// matches an editor's.
void HostConfigFile::Parse(const std::string& text) {
  lines_.clear();
  problems_.clear();
  settings_ = HostSettings{};
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    lines_.push_back(line);
    const std::string trimmed = Trim(line);
    if (IsComment(trimmed)) continue;
    const std::string number = "line " + std::to_string(lines_.size());
    std::string key;
    std::string value;
    if (!SplitLine(trimmed, key, value)) {
      problems_.push_back(number + ": not a \"key = value\" line, ignored");
      continue;
    }
    const HostSettings before = settings_;
    const std::string wrong = Apply(key, value);
    if (!wrong.empty()) {
      settings_ = before;
      problems_.push_back(number + ": " + key + " " + wrong + ", ignored");
    }
  }
}

void HostConfigFile::Set(const std::string& key, const std::string& value) {
  const std::string line = key + " = " + value;
  for (size_t i = lines_.size(); i-- > 0;) {
    std::string k;
    std::string v;
    if (!IsComment(Trim(lines_[i])) && SplitLine(Trim(lines_[i]), k, v) &&
        k == key) {
      lines_[i] = line;
      Apply(key, value);
      return;
    }
  }
  lines_.push_back(line);
  Apply(key, value);
}

void HostConfigFile::RememberWindow(const HostSettings& now) {
  // A size that is not positive is left out, so the file keeps the one it has; the position
  // likewise stays as it was when none is known.
  if (now.window_width > 0 && now.window_height > 0) {
    Set("window_width", std::to_string(now.window_width));
    Set("window_height", std::to_string(now.window_height));
  }
  if (now.has_position) {
    Set("window_x", std::to_string(now.window_x));
    Set("window_y", std::to_string(now.window_y));
  }
  Set("fullscreen", YesNo(now.fullscreen));
}

void HostConfigFile::RememberSound(const HostSettings& now) {
  Set("volume", std::to_string(now.volume));
  Set("mute", YesNo(now.mute));
}

std::string HostConfigFile::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

// Gives an empty path when neither variable is of use.
std::string DefaultHostConfigPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // The XDG rules: a relative XDG_CONFIG_HOME is to be ignored.
  if (config && config[0] == '/') {
    return std::string(config) + "/glinter/glinter.conf";
  }
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') {
    return std::string(home) + "/.config/glinter/glinter.conf";
  }
  return "";
}

bool LoadHostConfig(const std::string& path, HostConfigFile& file,
                    std::string& error) {
  // Resets the file first, so that each failure below leaves the default settings and no lines. A
  // file that does not exist is no failure: those defaults are the result.
  file.Parse("");
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before fstat could
  // refuse it.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    error = std::strerror(errno);
    return false;
  }
  struct stat st{};
  // Only a regular file is read: a FIFO or a device would never end.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    error = "not a regular file";
    return false;
  }
  std::string text;
  char buffer[4096];
  // A settings file is small; anything past this is not one.
  constexpr size_t kLargestFile = 64 * 1024;
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is taken before close, which may change errno.
      error = std::strerror(errno);
      close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kLargestFile) {
      close(fd);
      error = "too large for a settings file";
      return false;
    }
  }
  close(fd);
  file.Parse(text);
  return true;
}

// The text goes to a temporary file in the same folder, since rename replaces a file in one step
// only within one file system. A reader thus finds the old file or the new one, never half of one.
bool SaveHostConfig(const std::string& path, const HostConfigFile& file) {
  const size_t slash = path.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? "." : path.substr(0, slash);
  if (!MakeFolders(folder)) return false;
  std::string temp = path + ".XXXXXX";
  // mkstemp creates a new file (O_EXCL): never an existing one or a link.
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // The data is synced before the rename; otherwise a crash could leave the new name on a file
  // whose contents never reached the disk.
  const bool written = WriteAll(fd, file.Text()) && fsync(fd) == 0;
  // close stands first in the condition so that the descriptor is released even when the writing
  // failed.
  if (close(fd) != 0 || !written ||
      std::rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace pc::window
