// Which of SDL's audio drivers the window tries, in what order, and the
// one line it says about how that went.
//
// SDL itself takes the first driver that starts, even when no device of it
// then opens (ALSA's library loads on a machine with no card and no
// server): the window tries each in turn up to an open device instead.
#pragma once

#include <string>
#include <vector>

namespace pc::window {

// A driver tried, and why it gave no device.
struct DriverFailure {
  std::string driver;
  std::string reason;
};

// The drivers SDL was built with, in SDL's own order of preference, but
// those that only play when asked for by name (disk, dummy).
std::vector<std::string> BuiltAudioDrivers();

// The drivers to try, in order: those `requested` names (SDL_AUDIODRIVER's
// comma list; "pulse" is SDL's old name of pulseaudio) when it is not
// empty, else every one of `built`.
std::vector<std::string> AudioDriversToTry(
    const std::string& requested, const std::vector<std::string>& built);

// A driver of `built` that is none of `tried`, to suggest (the first in
// SDL's order); empty when every one was tried.
std::string UntriedDriver(const std::vector<DriverFailure>& tried,
                          const std::vector<std::string>& built);

// The line (without "glinter: ") that says what came of the tries: empty
// when the first driver tried plays; the driver that plays after those
// that failed; or, when none plays (`playing` empty), every failure and a
// driver of `built` to try that was not tried (none when all were).
std::string DriverChoiceMessage(const std::vector<DriverFailure>& failures,
                                const std::string& playing,
                                const std::vector<std::string>& built);

}  // namespace pc::window
