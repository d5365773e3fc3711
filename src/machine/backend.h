// What a backend supplies to the machine core: the clock, waiting, and the
// host's input. The core (machine.h) owns every piece of PC state so that
// the window and the headless replay behave identically.
#pragma once

#include <cstdint>

namespace pc {

class Backend {
 public:
  virtual ~Backend() = default;

  // Machine time in nanoseconds since the program started. Never
  // decreases.
  virtual int64_t NowNs() = 0;

  // The program polled and found nothing new. Wait until host input
  // arrives or the machine clock reaches `deadline_ns`, whichever is
  // first, handing due input to Machine::QueueInput. The window sleeps;
  // the headless replay jumps straight to the moment.
  virtual void Idle(int64_t deadline_ns) = 0;

  // Wait until the machine clock reaches `t_ns` exactly (short waits of
  // microseconds and milliseconds). Input arriving meanwhile is queued.
  virtual void WaitUntil(int64_t t_ns) = 0;

  // Hand any host input that is due to Machine::QueueInput, without
  // waiting. Called at every poll.
  virtual void CollectInput() = 0;

  // True when the host asked the program to end (the window was closed)
  // and the close is not yet in the machine's input. Called between
  // pieces of work that never poll; takes in no other input.
  virtual bool HostClosing() { return false; }

  // The picture or the text screen may have changed (called after mode
  // and palette changes and at idle); present it if the backend shows it.
  virtual void Present() {}
};

// One line of the trace: "<ms> <event> <args>". Only the headless replay
// installs one.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Event(int64_t t_ns, const char* text) = 0;
};

// Receives every sound event, stamped with machine time, for rendering.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // divisor 0 means the speaker gate closed.
  virtual void Speaker(int64_t t_ns, int divisor) = 0;
  virtual void OplWrite(int64_t t_ns, uint8_t reg, uint8_t value) = 0;
};

}  // namespace pc
