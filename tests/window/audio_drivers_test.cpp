// Which audio drivers the window tries, and the one line it says about
// them: the hint never names a driver that was just tried.
#include "machine/window/audio_drivers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::window::AudioDriversToTry;
using pc::window::DriverChoiceMessage;
using pc::window::DriverFailure;

const std::vector<std::string> kBuilt = {"pulseaudio", "alsa", "sndio",
                                         "pipewire", "dsp"};

TEST(AudioDrivers, TheListToTry) {
  struct Case {
    std::string requested;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"", kBuilt},
      {"alsa", {"alsa"}},
      // SDL's old name, any case, a comma list with gaps and repeats.
      {"Pulse", {"pulseaudio"}},
      {"pipewire,,alsa,pipewire", {"pipewire", "alsa"}},
      {"dummy", {"dummy"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AudioDriversToTry(c.requested, kBuilt), c.want) << c.requested;
  }
}

TEST(AudioDrivers, TheLineSaysWhatPlaysAndSuggestsOnlyWhatWasNotTried) {
  struct Case {
    std::vector<DriverFailure> failures;
    std::string playing;
    std::string want;
  };
  const DriverFailure no_pulse{"pulseaudio", "no server"};
  const DriverFailure no_alsa{"alsa", "no card"};
  const Case cases[] = {
      // The first driver plays: nothing to say.
      {{}, "pulseaudio", ""},
      // No server: the next driver, said once.
      {{no_pulse}, "alsa", "sound through alsa (pulseaudio: no server)"},
      // ALSA asked for and failed: the hint is the first one not tried.
      {{no_alsa},
       "",
       "no audio device (alsa: no card); the game plays silent. Check the "
       "desktop's sound settings, or try SDL_AUDIODRIVER=pulseaudio"},
      {{no_pulse, no_alsa},
       "",
       "no audio device (pulseaudio: no server; alsa: no card); the game "
       "plays silent. Check the desktop's sound settings, or try "
       "SDL_AUDIODRIVER=sndio"},
      // Every one tried: no driver is suggested.
      {{no_pulse, no_alsa, {"sndio", "x"}, {"pipewire", "y"}, {"dsp", "z"}},
       "",
       "no audio device (pulseaudio: no server; alsa: no card; sndio: x; "
       "pipewire: y; dsp: z); the game plays silent. Check the desktop's "
       "sound settings"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DriverChoiceMessage(c.failures, c.playing, kBuilt), c.want);
  }
}

}  // namespace
