// The check of the files a run writes besides the game's own (--record,
// --trace, --wav, snapshots), made before anything runs.
#pragma once

#include <string>

#include "cli/command_line.h"

namespace cli {

// Checks every output named on the command line, without changing
// anything on disk:
// - none may name the replay script the run reads, the game's own files
//   in the current folder (GLINTER.DAT, GLINT2_1.CFG, GLINTER.NHS,
//   GLINTER.PHS, GLINTER.PRN), the window's settings file
//   `window_settings_path`, or a file another output names: compared by
//   file identity (device and inode) for files that exist, by name for
//   those not yet made;
// - a snapshot is always a new file: nothing may have its name yet;
// - an existing regular file under a --trace, --wav or --record name is
//   written over (naming it asks for that), but only as the game's own
//   files are (host_files/atomic_write.h): never one this user may not
//   write, a read-only one, another user's, or one behind a link another
//   user made or a link to nothing;
// - a FIFO, a terminal or a device takes --trace and --wav as it is
//   (/dev/stdout works), never the recording, which is replaced by rename;
// - a new file's folder must let it be made, and the recording's folder
//   (its link target's, for a link) must let the rename be made.
// On failure returns false with `error` set to one line naming the file
// and the reason.
bool CheckOutputFiles(const CommandLine& cl,
                      const std::string& window_settings_path,
                      std::string& error);

}  // namespace cli
