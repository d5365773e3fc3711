// One player's end of a game as the shared-folder tests play it: the
// entry test of a score and, when it enters, the name typed and Enter,
// on a test machine of this process (run it in a child for another user
// or beside another game).
#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "scores/high_scores.h"
#include "support/test_machine.h"

namespace files_test {

// The scan codes of the letters of `name` (capitals only), then Enter,
// 50 ms apart.
inline std::string NameEntryScript(const std::string& name) {
  static const char* const kLetters = "QWERTYUIOP....ASDFGHJKL.....ZXCVBNM";
  std::ostringstream script;
  int t = 100;
  for (char c : name) {
    const std::string row = kLetters;
    script << t << " key " << 16 + row.find(c) << "\n";
    t += 50;
  }
  script << t << " key 28\n" << t + 5000 << " end\n";
  return script.str();
}

// Tests `score` against GLINTER.NHS and, when it enters, types `name`.
// `between` runs after the test and before the entry (the folder may be
// changed there, as by another game). Returns whether the score entered
// the test.
inline bool PlayNameEntry(const std::string& name, unsigned score,
                          const std::function<void()>& between = nullptr) {
  testing_support::TestMachine m(NameEntryScript(name));
  bool enters = false;
  m.Run([&] {
    enters = CheckHighScores(score) == 1;
    if (between) between();
    if (enters) WriteHighScores({}, score);
  });
  return enters;
}

}  // namespace files_test
