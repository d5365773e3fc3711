// Replay speed of a whole game: a two-player, three-round game is played
// once by the test bot, its input is written as a replay script, and the
// script is then replayed headless again and again. Prints the time per
// game and how many times faster than real time it runs (the bar: over
// 1000 times), each also as a figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "figures.h"
#include "game/glinter_game.h"
#include "game_bot.h"
#include "machine/core/opl2_registers.h"
#include "machine/replay/replay_script.h"
#include "platform/platform.h"
#include "support/test_machine.h"

namespace {

using testing_support::TempFolder;
using testing_support::TestMachine;

constexpr int kPlayers = 2;
constexpr int kSpeed = 6;
constexpr int kSound = 1;
constexpr int kSBAddress = pc::kOplIndexPort;
constexpr int kRuns = 20;

void PlayGame() {
  init();
  GlinterGame(kPlayers, kSpeed, kSound, kSBAddress);
}

}  // namespace

int main() {
  if (!game_test::ArtReady()) {
    std::fprintf(stderr, "bench_game_replay: GLINTER.DAT is not built\n");
    return 1;
  }
  TempFolder folder;
  const std::vector<uint8_t> table = game_test::UnbeatableTable();

  // One game played by the bot: each turn misses at its 4th to 9th step.
  std::string script;
  {
    folder.Write("GLINTER.NHS", table);
    TestMachine m(game_test::GameScript());
    game_test::Bot bot(m, game_test::MissAtStepByTurn({6, 7, 8, 9, 4, 5}));
    if (m.Run(PlayGame) != TestMachine::Ended::kReturned) {
      std::fprintf(stderr, "bench_game_replay: the bot's game did not end\n");
      return 1;
    }
    std::vector<pc::InputEvent> inputs = bot.inputs();
    std::stable_sort(
        inputs.begin(), inputs.end(),
        [](const auto& a, const auto& b) { return a.t_ns < b.t_ns; });
    script = "start 2026-12-15T21:30:00\n";
    for (const auto& input : inputs)
      script += pc::FormatScriptEvent(input) + "\n";
    script += std::to_string(4.0 * 3600 * 1000) + " end\n";
    std::printf("bot game: %d + %d points, %zu inputs\n", bot.points(1),
                bot.points(2), inputs.size());
  }

  double game_ms = 0;
  size_t trace_lines = 0;
  std::vector<double> wall_ms;
  for (int run = 0; run < kRuns; ++run) {
    folder.Write("GLINTER.NHS", table);
    TestMachine m(script);
    const auto start = std::chrono::steady_clock::now();
    const TestMachine::Ended ended = m.Run(PlayGame);
    const auto stop = std::chrono::steady_clock::now();
    if (ended != TestMachine::Ended::kReturned) {
      std::fprintf(stderr, "bench_game_replay: the replay did not end\n");
      return 1;
    }
    game_ms = m.NowMs();
    trace_lines = m.trace().size();
    wall_ms.push_back(
        std::chrono::duration<double, std::milli>(stop - start).count());
  }
  std::sort(wall_ms.begin(), wall_ms.end());
  const double median = wall_ms[wall_ms.size() / 2];
  std::printf("game length (machine time): %.1f s, %zu trace lines\n",
              game_ms / 1000, trace_lines);
  std::printf("replay, %d runs: median %.2f ms, best %.2f ms, worst %.2f ms\n",
              kRuns, median, wall_ms.front(), wall_ms.back());
  std::printf("speed: %.0fx real time (median), bar 1000x: %s\n",
              game_ms / median, game_ms / median > 1000 ? "met" : "NOT MET");
  bench::Figure("game_replay.game_length", game_ms / 1000, "s");
  bench::Figure("game_replay.trace_lines", static_cast<double>(trace_lines),
                "lines");
  bench::Figure("game_replay.median", median, "ms");
  bench::Figure("game_replay.best", wall_ms.front(), "ms");
  bench::Figure("game_replay.worst", wall_ms.back(), "ms");
  bench::Figure("game_replay.speed", game_ms / median, "x_real_time");
  return 0;
}
