// The headless replay's audio: the whole virtual timeline rendered at once.
#include <algorithm>
#include <cstdio>

#include "machine/audio/sound_events.h"
#include "machine/audio/sound_mixer.h"
#include "machine/audio/wav_file.h"
#include "machine/machine_facts.h"

namespace pc {

int64_t AudioSampleAt(int64_t t_ns) {
  return (std::max<int64_t>(t_ns, 0) * kAudioRate + kNsPerSecond / 2) /
         kNsPerSecond;
}

std::vector<int16_t> RenderSamples(const std::vector<SoundEvent>& events,
                                   int64_t end_ns) {
  const int64_t total = AudioSampleAt(end_ns);
  std::vector<int16_t> samples(static_cast<size_t>(total));
  SoundMixer mixer;
  size_t next = 0;
  int64_t done = 0;
  // Feed the events a little ahead of the samples they belong to, so the
  // mixer's queue stays short however long the run.
  constexpr int kBlock = 4096;
  while (done < total) {
    const int n = static_cast<int>(std::min<int64_t>(kBlock, total - done));
    const int64_t horizon = done + n + SoundMixer::kLookaheadSamples;
    while (next < events.size() && AudioSampleAt(events[next].t_ns) < horizon) {
      const SoundEvent& e = events[next++];
      MixEvent m{};
      m.sample = AudioSampleAt(e.t_ns);
      if (e.kind == SoundEvent::Kind::kSpeaker) {
        m.kind = MixEvent::Kind::kSpeaker;
        m.divisor = e.divisor;
      } else {
        m.kind = MixEvent::Kind::kOpl;
        m.reg = e.reg;
        m.value = e.value;
      }
      mixer.Schedule(m);
    }
    mixer.Render(samples.data() + done, n);
    done += n;
  }
  return samples;
}

bool RenderWavFile(const std::string& path,
                   const std::vector<SoundEvent>& events, int64_t end_ns) {
  return WriteWavFile(path, RenderSamples(events, end_ns), kAudioRate);
}

}  // namespace pc
