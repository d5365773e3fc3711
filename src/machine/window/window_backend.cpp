// Interim until the window work lands: real time, no window.
#include "machine/window/window_backend.h"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace pc {
namespace {

class InterimBackend : public HostBackend {
 public:
  explicit InterimBackend(const WindowOptions& options) : options_(options) {}
  int64_t NowNs() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now() - start_)
        .count();
  }
  void Idle(int64_t deadline_ns) override { WaitUntil(deadline_ns); }
  void WaitUntil(int64_t t_ns) override {
    const int64_t now = NowNs();
    if (t_ns > now) std::this_thread::sleep_for(std::chrono::nanoseconds(t_ns - now));
  }
  void CollectInput() override {}
  MachineConfig Config() const override {
    MachineConfig config;
    config.display_present = false;
    config.fm_card = options_.fm_card;
    config.stdout_redirected = !isatty(1);
    return config;
  }
  void Attach(Machine*) override {}
  AudioSink* Audio() override { return &silence_; }
  void Finish() override {}

 private:
  struct Silence : AudioSink {
    void Speaker(int64_t, int) override {}
    void OplWrite(int64_t, uint8_t, uint8_t) override {}
  } silence_;
  WindowOptions options_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<HostBackend> CreateWindowBackend(const WindowOptions& options) {
  return std::make_unique<InterimBackend>(options);
}

}  // namespace pc
