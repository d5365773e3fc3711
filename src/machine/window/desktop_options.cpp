/*
 * Turns command-line words into a set of overrides, then lays those over what the config file says
 * to give the settings of a window run. Parsing comes first and touches no file, because the
 * overrides may name the config file to read. A repeated option simply replaces the earlier value.
 */
#include "machine/window/desktop_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "machine/host_files/quoted_name.h"
#include "machine/host_files/stray_temporaries.h"

namespace pc::window {

const char* const kDesktopOptionsUsage =
    "  glinter --scale sharp|integer|nearest\n"
    "                                   how the picture fills the window\n"
    "  glinter --volume PERCENT         master volume, 0 to 100\n"
    "  glinter --mute                   start with the sound muted\n"
    "  glinter --config FILE            window settings file (default\n"
    "                                   "
    "$XDG_CONFIG_HOME/glinter/glinter.conf)\n"
    "  glinter --verbose                let SDL and ALSA print their own "
    "messages\n";

int TakeDesktopOption(int argc, const char* const* argv, int& i,
                      DesktopOverrides& overrides, std::string& message) {
  const char* arg = argv[i];
  const bool takes_value = std::strcmp(arg, "--scale") == 0 ||
                           std::strcmp(arg, "--volume") == 0 ||
                           std::strcmp(arg, "--config") == 0;
  if (std::strcmp(arg, "--mute") == 0) {
    overrides.mute = true;
    return 1;
  }
  if (std::strcmp(arg, "--verbose") == 0) {
    overrides.verbose = true;
    return 1;
  }
  if (!takes_value) return 0;
  // The next word is taken as the value whatever it looks like: "--config --mute" names a file
  // "--mute".
  if (i + 1 >= argc) {
    message = std::string("glinter: ") + arg + " needs a value\n";
    return -1;
  }
  // Leaves `i` on the value, not past it.
  const char* value = argv[++i];
  if (std::strcmp(arg, "--config") == 0) {
    overrides.config_path = value;
    return 1;
  }
  if (std::strcmp(arg, "--scale") == 0) {
    ScaleMode mode = ScaleMode::kSharp;
    if (!ParseScaleMode(value, mode)) {
      message = "glinter: --scale takes sharp, integer or nearest\n";
      return -1;
    }
    overrides.scale = mode;
    return 1;
  }
  // Only --volume gets this far.
  char* end = nullptr;
  const long percent = std::strtol(value, &end, 10);
  // An empty value leaves `end` at its terminator with 0 as the result, so it needs its own test.
  // "50%" stops at the percent sign and is refused; a number too big for long comes back as
  // LONG_MAX, over 100.
  if (*value == '\0' || *end != '\0' || percent < 0 || percent > 100) {
    message = "glinter: --volume takes 0 to 100\n";
    return -1;
  }
  overrides.volume = static_cast<int>(percent);
  return 1;
}

DesktopSettings ResolveDesktopSettings(const DesktopOverrides& overrides,
                                       std::string& config_path) {
  config_path = overrides.config_path.empty() ? DefaultDesktopConfigPath()
                                              : overrides.config_path;
  DesktopConfigFile file;
  if (!config_path.empty()) {
    // What a write of the file killed halfway left beside it.
    RemoveStrayTemporariesOf(config_path);
    std::string error;
    // Made before the path may be cleared below, since the problem messages still need the name.
    const std::string quoted = QuotedName(config_path);
    if (!LoadDesktopConfig(config_path, file, error)) {
      std::fprintf(stderr,
                   "glinter: cannot read %s (%s); using the default window "
                   "settings, and leaving the file as it is\n",
                   quoted.c_str(), error.c_str());
      // An empty path makes DesktopWindow::RememberSettings return at once, so the unreadable file
      // is not rewritten at the end.
      config_path.clear();
    }
    for (const std::string& problem : file.problems()) {
      std::fprintf(stderr, "glinter: %s: %s\n", quoted.c_str(),
                   problem.c_str());
    }
  }
  DesktopSettings settings = file.settings();
  if (overrides.scale) settings.scale = *overrides.scale;
  // Tests presence, not value: --volume 0 over a file's 70 gives 0.
  if (overrides.volume) settings.volume = *overrides.volume;
  // These two can only switch on; a file's "on" stays without the option.
  if (overrides.mute) settings.mute = true;
  if (overrides.fullscreen) settings.fullscreen = true;
  return settings;
}

}  // namespace pc::window
