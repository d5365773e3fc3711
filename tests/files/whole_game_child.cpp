/*
 * Runs one bot-played game on a test machine and packs what it saw into a string that another
 * process can read back. PlayAWholeGame fills a Played while the game runs, adds the bot's results
 * once the run is over and returns it encoded. Decode undoes Encode, so both must handle the
 * fields in the same order.
 */
#include "whole_game_child.h"

#include <cerrno>

#include "game/glinter_game.h"
#include "game_bot.h"
#include "machine/core/dos_files.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "scores/high_scores.h"
#include "scores/score_file.h"
#include "support/test_machine.h"

namespace files_test {

namespace {

int InjectFullDisk(pc::ReplaceStep step) {
  return step == pc::ReplaceStep::kAfterWriteCall ? ENOSPC : 0;
}

}  // namespace

std::string Encode(const Played& p) {
  std::string s;
  auto put = [&](const Bytes& b) {
    // The length goes first so that bytes of any value, even a colon, survive: three settings
    // bytes become "3:" and then the bytes.
    s += std::to_string(b.size()) + ":";
    s.append(b.begin(), b.end());
  };
  put(p.settings_read);
  put(p.game_table_read);
  put(p.second_read);
  s += std::to_string(p.points) + (p.name_asked ? "Y" : "N");
  return s;
}

Played Decode(const std::string& s) {
  Played p;
  size_t at = 0;
  auto get = [&](Bytes& b) {
    const size_t colon = s.find(':', at);
    const size_t n = std::stoul(s.substr(at, colon - at));
    const auto from = s.begin() + static_cast<std::ptrdiff_t>(colon + 1);
    b.assign(from, from + static_cast<std::ptrdiff_t>(n));
    at = colon + 1 + n;
  };
  get(p.settings_read);
  get(p.game_table_read);
  get(p.second_read);
  // stoi stops at the letter, so "12Y" gives 12 here and the last character gives the flag.
  p.points = std::stoi(s.substr(at));
  p.name_asked = s.back() == 'Y';
  return p;
}

std::string PlayAWholeGame(bool full_disk) {
  if (full_disk) pc::SetReplaceStepHookForTesting(InjectFullDisk);
  testing_support::TestMachine m(game_test::GameScript());
  game_test::Bot bot(m, game_test::MissAtStep(6));
  Played p;
  m.Run([&] {
    LoadSettings();
    p.settings_read = {static_cast<uint8_t>(Speed),
                       static_cast<uint8_t>(::Players),
                       static_cast<uint8_t>(Sound)};
    p.game_table_read = Image(OpenFile(kGameTableName));
    init();
    GlinterGame(1, 6, 1, 0);
    p.second_read = Image(OpenFile(kSecondTableName));
    SaveSettings();
  });
  p.points = bot.points(1);
  for (auto prompt : bot.prompts()) {
    p.name_asked = p.name_asked || prompt == game_test::Prompt::kName1;
  }
  return Encode(p);
}

}  // namespace files_test
