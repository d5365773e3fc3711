// The browser's sound engine is made only once the program first waits for
// the player: what the start-up set before then (the FM voice, the
// speaker) must sound exactly as if the engine had had it all along.
#include "machine/web/deferred_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "machine/core/machine_facts.h"
#include "support/tone_instrument.h"

namespace pc::web {
namespace {

constexpr int64_t kMs = 1000000;
constexpr int kChunk = DeferredAudio::kChunkFrames;

// `chunks` renders as the page asks for them, one a chunk's time apart
// from `from_ns` on.
std::vector<int16_t> RenderChunks(RealtimeAudio& engine, int64_t from_ns,
                                  int chunks) {
  std::vector<int16_t> out(static_cast<size_t>(chunks) * kChunk);
  for (int k = 0; k < chunks; ++k) {
    engine.Render(&out[static_cast<size_t>(k) * kChunk], kChunk,
                  from_ns + k * kChunk * kNsPerSecond / kAudioRate);
  }
  return out;
}

TEST(DeferredAudio, SoundsTheStartUpsSetupAsIfTheEngineHadItAllAlong) {
  // The game's instrument, then a note's frequency.
  std::vector<OplRegisterValue> voice(
      std::begin(testing_support::kToneInstrument),
      std::end(testing_support::kToneInstrument));
  voice.push_back({0xA0, 0xE2});
  constexpr int64_t kEngineMade = 300 * kMs;
  struct Case {
    const char* name;
    bool speaker;  // the speaker was left on, or an FM note comes later
  };
  for (const Case& c :
       {Case{"FM voice, then a note", false}, Case{"speaker left on", true}}) {
    SCOPED_TRACE(c.name);
    DeferredAudio deferred;
    RealtimeAudio direct(kChunk, 2 * kChunk);
    int64_t t = 10 * kMs;
    for (const auto& w : voice) deferred.OplWrite(t += 2 * kMs, w.reg, w.value);
    if (c.speaker) deferred.Speaker(t += 5 * kMs, 2386);
    EXPECT_EQ(deferred.engine(), nullptr);
    deferred.Start(kEngineMade);
    ASSERT_NE(deferred.engine(), nullptr);
    // The engine made at once would have had it all by then.
    for (const auto& w : voice) direct.OplWrite(kEngineMade, w.reg, w.value);
    if (c.speaker) direct.Speaker(kEngineMade, 2386);
    // What comes afterwards goes straight through.
    if (!c.speaker) {
      deferred.OplWrite(kEngineMade + 20 * kMs, 0xB0, 0x31);
      direct.OplWrite(kEngineMade + 20 * kMs, 0xB0, 0x31);
    }
    const auto held = RenderChunks(*deferred.engine(), kEngineMade, 40);
    const auto straight = RenderChunks(direct, kEngineMade, 40);
    EXPECT_EQ(held, straight);
    int peak = 0;
    for (const int16_t v : held) peak = std::max(peak, std::abs(int{v}));
    EXPECT_GT(peak, 1000);
  }
}

}  // namespace
}  // namespace pc::web
