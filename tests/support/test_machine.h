// Test harness: an in-process machine on the headless backend, driven by a
// replay script written in the test, with the trace kept in memory.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machine/core/audio/sound_events.h"
#include "machine/core/machine.h"
#include "machine/headless/headless_backend.h"

namespace testing_support {

struct TraceLine {
  double ms;
  std::string event;  // "tone 500", "frame 1234ABCD", ...
};

class TestMachine : public pc::TraceSink {
 public:
  // `script_body` is the script without its "glinter-replay 1" header.
  explicit TestMachine(const std::string& script_body = "",
                       bool fm_card = true);
  ~TestMachine() override;

  // Runs `body` on the machine until it returns, the script ends, or it
  // exits; returns how it ended.
  enum class Ended { kReturned, kScriptEnd, kExit, kClosed };
  Ended Run(const std::function<void()>& body);

  pc::Machine& machine() { return *machine_; }
  pc::HeadlessBackend& backend() { return *backend_; }
  const std::vector<TraceLine>& trace() const { return trace_; }
  const std::vector<pc::SoundEvent>& sound() const { return sound_.events(); }
  // Trace lines whose event starts with `prefix`.
  std::vector<TraceLine> Events(const std::string& prefix) const;
  // Machine time now, in ms.
  double NowMs() { return static_cast<double>(machine_->NowNs()) / 1e6; }
  void Event(int64_t t_ns, const char* text) override;

 private:
  pc::ReplayScript script_;
  std::unique_ptr<pc::HeadlessBackend> backend_;
  std::unique_ptr<pc::Machine> machine_;
  pc::SoundRecorder sound_;
  std::vector<TraceLine> trace_;
};

// A fresh empty folder that the test runs in (the current directory is
// switched to it for the test's life and restored afterwards).
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return path_; }
  // Copies the built GLINTER.DAT into the folder.
  void CopyResourceFile() const;
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
  std::vector<uint8_t> Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

// Runs the built glinter binary headless in `folder` with `script` (full
// text); returns the trace text and sets `status` to its exit status.
std::string RunGlinterHeadless(const TempFolder& folder,
                               const std::string& script, int& status,
                               const std::string& extra_args = "");

}  // namespace testing_support
