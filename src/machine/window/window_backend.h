// The window backend: a real SDL2 window, SDL2 audio and input, on the
// host's monotonic clock.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "machine/core/backend.h"
#include "machine/core/machine.h"
#include "machine/present/pad_icon.h"
#include "machine/replay/replay_script.h"
#include "machine/window/desktop_config.h"

namespace pc {

struct WindowOptions {
  // Size, place, scaling, volume, pause, audio device (desktop_config.h).
  window::DesktopSettings desktop;
  // The config file where the window's size, place, fullscreen, volume
  // and mute are remembered at the end; empty: nowhere. Replays never
  // write it.
  std::string config_path;
  bool verbose = false;                  // the host libraries' own messages too
  std::optional<PadIconArt> icon;        // the window's icon
  std::string record_path;               // --record: write every input here
  const ReplayScript* replay = nullptr;  // --replay in the window
  bool fm_card = true;
};

class WindowBackend : public Backend {
 public:
  // Filled in by the backend before the machine is made: start time,
  // display, mouse, FM card, stdout redirection.
  virtual MachineConfig Config() const = 0;
  // Sound events go here (the audio engine); never null.
  virtual AudioSink* Audio() = 0;
  // The program ended on a text screen worth reading (final_text_linger.h):
  // true when the window stays up for it (a live session with a window);
  // the title then says how to close.
  virtual bool BeginLinger() { return false; }
  // True once a key or a click came since BeginLinger.
  virtual bool LingerOver() const { return true; }
  // The program has ended: stop audio, finish the recording, close.
  virtual void Finish() = 0;
  // After Finish: false when an output of the session (the --record file)
  // could not be written; the failure was reported on standard error.
  virtual bool OutputsWritten() const { return true; }
  // Machine time of the last picture handed to the display, or -1 (for
  // the latency benchmark).
  virtual int64_t last_present_ns() const { return -1; }
};

// Opens the window (or notes that none can be opened: the start-up then
// reports that no VGA is present) and the audio device (or runs silent).
std::unique_ptr<WindowBackend> CreateWindowBackend(
    const WindowOptions& options);

}  // namespace pc
