/*
 * Lists the sound drivers worth trying and words the outcome. The caller passes the built list to
 * AudioDriversToTry, tries the names in order, and hands the failures to DriverChoiceMessage,
 * which asks UntriedDriver for a suggestion. Only BuiltAudioDrivers asks SDL anything; the rest
 * work on their arguments alone.
 */
#include "machine/window/audio_drivers.h"

#include <SDL.h>

#include <algorithm>

namespace pc::window {
namespace {

// SDL's drivers that make no sound a player hears: they play only when
// asked for by name.
bool OnlyByName(const std::string& driver) {
  return driver == "disk" || driver == "dummy";
}

std::string Lowered(std::string name) {
  // Changes ASCII letters only, so the result does not depend on the locale.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return name;
}

}  // namespace

std::vector<std::string> BuiltAudioDrivers() {
  std::vector<std::string> built;
  const int count = SDL_GetNumAudioDrivers();
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDriver(i);
    // The null test must come first, since OnlyByName makes a std::string of the name.
    if (name && !OnlyByName(name)) built.emplace_back(name);
  }
  return built;
}

std::vector<std::string> AudioDriversToTry(
    const std::string& requested, const std::vector<std::string>& built) {
  if (requested.empty()) return built;
  std::vector<std::string> drivers;
  size_t from = 0;
  // "Pulse,,alsa,pulseaudio" gives pulseaudio, alsa: empty names and repeats are dropped, the
  // first mention keeping its place. With no comma left, `from` ends at size + 1, which stops the
  // loop.
  while (from <= requested.size()) {
    size_t comma = requested.find(',', from);
    if (comma == std::string::npos) comma = requested.size();
    std::string name = Lowered(requested.substr(from, comma - from));
    if (name == "pulse") name = "pulseaudio";
    if (!name.empty() &&
        std::find(drivers.begin(), drivers.end(), name) == drivers.end()) {
      drivers.push_back(name);
    }
    from = comma + 1;
  }
  return drivers;
}

std::string UntriedDriver(const std::vector<DriverFailure>& tried,
                          const std::vector<std::string>& built) {
  for (const std::string& driver : built) {
    const bool was_tried =
        std::any_of(tried.begin(), tried.end(),
                    [&](const DriverFailure& f) { return f.driver == driver; });
    if (!was_tried) return driver;
  }
  return "";
}

std::string DriverChoiceMessage(const std::vector<DriverFailure>& failures,
                                const std::string& playing,
                                const std::vector<std::string>& built) {
  // Silent only if the first try played; a later success still reports the failures before it.
  if (failures.empty() && !playing.empty()) return "";
  std::string reasons;
  for (const DriverFailure& failure : failures) {
    if (!reasons.empty()) reasons += "; ";
    reasons += failure.driver + ": " + failure.reason;
  }
  if (!playing.empty())
    return "sound through " + playing + " (" + reasons + ")";
  // With no failures either, nothing was tried, and the reason reads "no driver".
  std::string line = "no audio device (" +
                     (reasons.empty() ? std::string("no driver") : reasons) +
                     "); the game plays silent. Check the desktop's sound "
                     "settings";
  const std::string untried = UntriedDriver(failures, built);
  if (!untried.empty()) line += ", or try SDL_AUDIODRIVER=" + untried;
  return line;
}

}  // namespace pc::window
