// One whole game as the folder-state tests play it in a child process, and
// what it read, brought back to the test as text.
#pragma once

#include <string>

#include "folder_state.h"

namespace files_test {

struct Played {
  Bytes settings_read;    // Speed, Players, Sound after the start-up
  Bytes game_table_read;  // the table as the game first read it
  Bytes second_read;      // the second table as its listing read it
  int points = -1;
  bool name_asked = false;
};

std::string Encode(const Played& p);
Played Decode(const std::string& s);

// The start-up's settings, one game of one player who scores 45 and
// types ADA when asked, the second table's listing, then Quit; with
// `full_disk`, every write of a file fails as on a full disk. Returns the
// encoded Played.
std::string PlayAWholeGame(bool full_disk);

}  // namespace files_test
