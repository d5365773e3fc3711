// The in-run reference for figures that follow the machine's speed: a
// fixed piece of work, timed in CPU time of this thread, that scripts/bench.sh
// runs beside the other benchmarks. A figure divided by this time reads the
// same on a slower or faster machine of the same kind of core.
//
// The work is a mix like the program's own: integer hashing over a 64 KB
// table (the picture and the tables), and a float filter over a block of
// samples (the sound). Prints min, median and max of several timings, as
// a line for people and as figures.
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "figures.h"

namespace {

double ThreadCpuMs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 +
         static_cast<double>(ts.tv_nsec) / 1e6;
}

// Returns a value built from every step, so that no step can be left out.
uint64_t ReferenceWork() {
  std::vector<uint8_t> table(65536);
  uint64_t state = 88172645463325252ull;
  for (uint8_t& byte : table) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    byte = static_cast<uint8_t>(state);
  }
  uint64_t hash = 1469598103934665603ull;
  for (int pass = 0; pass < 400; ++pass) {
    for (size_t i = 0; i < table.size(); ++i) {
      hash =
          (hash ^ table[(i * 40503u + static_cast<size_t>(pass)) & 0xFFFFu]) *
          1099511628211ull;
    }
  }
  std::vector<float> samples(4096);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<float>(table[i]) / 255.0f - 0.5f;
  }
  float low = 0, band = 0;
  for (int pass = 0; pass < 2000; ++pass) {
    for (float x : samples) {
      low += 0.1f * band;
      band += 0.1f * (x - low - 0.5f * band);
    }
  }
  return hash ^ static_cast<uint64_t>(low * 1e6f);
}

}  // namespace

int main() {
  constexpr int kRuns = 7;
  std::vector<double> ms;
  uint64_t result = 0;
  for (int run = 0; run < kRuns; ++run) {
    const double before = ThreadCpuMs();
    result ^= ReferenceWork();
    ms.push_back(ThreadCpuMs() - before);
  }
  std::sort(ms.begin(), ms.end());
  std::printf(
      "reference work: min %.1f ms, median %.1f ms, max %.1f ms of CPU "
      "(%d runs; result %016llx)\n",
      ms.front(), ms[ms.size() / 2], ms.back(), kRuns,
      static_cast<unsigned long long>(result));
  bench::Figure("reference_work.min", ms.front(), "ms");
  bench::Figure("reference_work.median", ms[ms.size() / 2], "ms");
  bench::Figure("reference_work.max", ms.back(), "ms");
  return 0;
}
