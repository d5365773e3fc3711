#include "machine/window/desktop_config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "machine/host_files/atomic_write.h"
#include "machine/host_files/bounded_read.h"

namespace pc::window {

namespace {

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

// Where the comment after the value of the line with its '=' at `eq`
// begins: a # or ; at the value's start or after a blank (so a value may
// hold either sign inside it); npos when there is none.
size_t TrailingComment(const std::string& line, size_t eq) {
  for (size_t i = eq + 1; i < line.size(); ++i) {
    if ((line[i] == '#' || line[i] == ';') &&
        (i == eq + 1 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return i;
    }
  }
  return std::string::npos;
}

// Splits `key = value  # comment`; false when the line has no '=' or no
// key.
bool SplitLine(const std::string& line, std::string& key, std::string& value) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(line.substr(0, eq));
  const size_t comment = TrailingComment(line, eq);
  value = Trim(line.substr(eq + 1, comment == std::string::npos
                                       ? std::string::npos
                                       : comment - eq - 1));
  return !key.empty();
}

// The blanks and the comment after the value of `line`, to be kept when
// its value is rewritten; empty when it has none.
std::string CommentAfterValue(const std::string& line) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return "";
  const size_t comment = TrailingComment(line, eq);
  if (comment == std::string::npos) return "";
  const size_t value_end = line.find_last_not_of(kSpaces, comment - 1);
  const std::string kept =
      line.substr(value_end == eq ? eq + 1 : value_end + 1);
  // The new value ends in no blank: one must stand before the comment.
  return kept[0] == ' ' || kept[0] == '\t' ? kept : " " + kept;
}

bool ParseInt(const std::string& text, int low, int high, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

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

bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  struct stat st {};
  if (stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0 &&
      !MakeFolders(folder.substr(0, slash))) {
    return false;
  }
  return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::string DesktopConfigFile::Apply(const std::string& key,
                                     const std::string& value) {
  DesktopSettings& s = settings_;
  if (key == "window_width" || key == "window_height") {
    const int low =
        key == "window_width" ? kMinimumWindowWidth : kMinimumWindowHeight;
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
  if (const std::optional<GameKey> target = BindingTarget(key)) {
    return ParseBindings(*target, value, s.bindings);
  }
  return "is not a setting";
}

void DesktopConfigFile::Parse(const std::string& text) {
  lines_.clear();
  problems_.clear();
  settings_ = DesktopSettings{};
  first_stray_line_ = 0;
  cut_ = false;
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
      if (first_stray_line_ == 0) {
        first_stray_line_ = static_cast<int>(lines_.size());
      }
      continue;
    }
    const DesktopSettings before = settings_;
    const std::string wrong = Apply(key, value);
    if (!wrong.empty()) {
      settings_ = before;
      problems_.push_back(number + ": " + key + " " + wrong + ", ignored");
    }
  }
}

void DesktopConfigFile::Set(const std::string& key, const std::string& value) {
  const std::string line = key + " = " + value;
  for (size_t i = lines_.size(); i-- > 0;) {
    std::string k;
    std::string v;
    if (!IsComment(Trim(lines_[i])) && SplitLine(Trim(lines_[i]), k, v) &&
        k == key) {
      lines_[i] = line + CommentAfterValue(lines_[i]);
      Apply(key, value);
      return;
    }
  }
  lines_.push_back(line);
  Apply(key, value);
}

void DesktopConfigFile::RememberWindow(const DesktopSettings& now) {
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

void DesktopConfigFile::RememberSound(const DesktopSettings& now) {
  Set("volume", std::to_string(now.volume));
  Set("mute", YesNo(now.mute));
}

std::string DesktopConfigFile::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

std::string DefaultDesktopConfigPath() {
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

bool DesktopConfigFile::MayBeWritten(std::string& why) const {
  if (cut_) {
    why = "it is larger than " + std::to_string(kLargestDesktopConfig) +
          " bytes and was read only in part";
    return false;
  }
  if (first_stray_line_ > 0) {
    why = "its line " + std::to_string(first_stray_line_) +
          " is not a \"key = value\" line, so it may not be a settings file";
    return false;
  }
  if (Text().size() > kLargestDesktopConfig) {
    why = "it would grow past " + std::to_string(kLargestDesktopConfig) +
          " bytes";
    return false;
  }
  return true;
}

namespace {

// The number of the first line holding a byte that is no text, or 0.
int FirstLineNotText(const std::vector<uint8_t>& bytes) {
  int line = 1;
  for (uint8_t byte : bytes) {
    if (byte == '\n') {
      ++line;
    } else if ((byte < 0x20 && byte != '\t' && byte != '\r') || byte == 0x7F) {
      return line;
    }
  }
  return 0;
}

// The bytes up to the end of the last whole line among them.
void KeepWholeLines(std::vector<uint8_t>& bytes) {
  size_t end = bytes.size();
  while (end > 0 && bytes[end - 1] != '\n') --end;
  bytes.resize(end);
}

}  // namespace

bool LoadDesktopConfig(const std::string& path, DesktopConfigFile& file,
                       std::string& error) {
  file.Parse("");
  std::vector<uint8_t> bytes;
  const HostReadResult read = ReadHostFile(path, kLargestDesktopConfig, bytes);
  switch (read.status) {
    case HostRead::kOk:
      break;
    case HostRead::kMissing:
      return true;
    case HostRead::kNotRegular:
      // A FIFO or a device would never end.
      error = "not a regular file";
      return false;
    default:
      error = read.error != 0 ? std::strerror(read.error)
                              : "it changed while it was read";
      return false;
  }
  if (const int line = FirstLineNotText(bytes)) {
    error = "it holds bytes that are not text, the first on line " +
            std::to_string(line);
    return false;
  }
  if (read.longer) KeepWholeLines(bytes);
  file.Parse(std::string(bytes.begin(), bytes.end()));
  if (read.longer) {
    file.MarkCut();
    file.AddProblem("larger than " + std::to_string(kLargestDesktopConfig) +
                    " bytes: only its first " +
                    std::to_string(file.line_count()) +
                    " lines are read, and it is left as it is");
  }
  return true;
}

bool SaveDesktopConfig(const std::string& path, const DesktopConfigFile& file,
                       std::string& why) {
  if (!file.MayBeWritten(why)) return false;
  const size_t slash = path.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? "." : path.substr(0, slash);
  if (!MakeFolders(folder)) {
    why = "its folder cannot be made: " + std::string(std::strerror(errno));
    return false;
  }
  // A link the player made (a dotfiles setup) is written through, but only
  // to a file of the player's own: the settings are the player's, and
  // another user's file (which root could write) is that user's to keep.
  struct stat link {};
  struct stat target {};
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
      stat(path.c_str(), &target) == 0 && target.st_uid != geteuid()) {
    why = "it is a link to a file of another user";
    return false;
  }
  const std::string& text = file.Text();
  // The game's own rules for a replacement: atomic, the owner and mode
  // kept, a read-only file left alone, a link written through to its
  // target.
  FileError error;
  if (!ReplaceFile(path.c_str(), reinterpret_cast<const uint8_t*>(text.data()),
                   text.size(), error)) {
    why = DescribeFileError(error);
    return false;
  }
  return true;
}

}  // namespace pc::window
