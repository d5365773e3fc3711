// The window's command-line options, and the settings of a window run:
// the host config file first, the command line over it.
#pragma once

#include <optional>
#include <string>

#include "machine/window/desktop_config.h"

namespace pc::window {

struct DesktopOverrides {
  std::string config_path;         // --config FILE; empty: the default
  std::optional<ScaleMode> scale;  // --scale MODE (or --integer-scale)
  std::optional<int> volume;       // --volume PERCENT
  bool mute = false;               // --mute
  bool fullscreen = false;         // --fullscreen
  bool verbose = false;  // --verbose: SDL's and ALSA's own messages too
};

// The usage lines of these options, for --help.
extern const char* const kDesktopOptionsUsage;

// Called by the command-line parser for argv[i]: when it is one of these
// options, takes it (and its value, moving `i` on) and returns 1; returns
// 0 when it is not one of them, -1 for a bad value, with `message` set to
// the one-line refusal (ending in a newline). Prints nothing.
int TakeDesktopOption(int argc, const char* const* argv, int& i,
                      DesktopOverrides& overrides, std::string& message);

// The settings for a window run: the config file's (each line it cannot
// use reported once on standard error), then the command line's.
// `config_path` is set to the file used (empty when there is none).
DesktopSettings ResolveDesktopSettings(const DesktopOverrides& overrides,
                                       std::string& config_path);

}  // namespace pc::window
