// The headless replay's audio: the whole virtual timeline rendered at once.
#include <algorithm>
#include <cstdio>
#include <functional>

#include "machine/core/audio/sound_events.h"
#include "machine/core/audio/sound_mixer.h"
#include "machine/core/audio/wav_file.h"
#include "machine/core/machine_facts.h"

namespace pc {
namespace {

// Renders the timeline block by block and hands each block on, so that a
// long run never holds its whole sound in memory.
void RenderBlocks(const std::vector<SoundEvent>& events, int64_t total,
                  const std::function<void(const int16_t*, int)>& take) {
  SoundMixer mixer;
  std::vector<int16_t> block;
  size_t next = 0;
  int64_t done = 0;
  constexpr int kBlock = 4096;
  while (done < total) {
    const int n = static_cast<int>(std::min<int64_t>(kBlock, total - done));
    // The mixer needs each event a little ahead of its sample.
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
    block.resize(static_cast<size_t>(n));  // 1..kBlock
    mixer.Render(block.data(), n);
    take(block.data(), n);
    done += n;
  }
}

}  // namespace

int64_t AudioSampleAt(int64_t t_ns) {
  return (std::max<int64_t>(t_ns, 0) * kAudioRate + kNsPerSecond / 2) /
         kNsPerSecond;
}

std::vector<int16_t> RenderSamples(const std::vector<SoundEvent>& events,
                                   int64_t end_ns) {
  std::vector<int16_t> samples;
  const int64_t total = AudioSampleAt(end_ns);
  samples.reserve(static_cast<size_t>(total));
  RenderBlocks(events, total, [&](const int16_t* block, int n) {
    samples.insert(samples.end(), block, block + n);
  });
  return samples;
}

bool RenderWavFile(const std::string& path,
                   const std::vector<SoundEvent>& events, int64_t end_ns) {
  const int64_t total = AudioSampleAt(end_ns);
  WavWriter wav;
  if (!wav.Open(path, kAudioRate, total)) return false;
  RenderBlocks(events, total,
               [&](const int16_t* block, int n) { wav.Write(block, n); });
  return wav.Close();
}

}  // namespace pc
