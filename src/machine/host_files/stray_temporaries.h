// The temporary files that killed writes of one file of the host left
// behind it, for the files that live outside the game's folder (the
// window's settings): RemoveStrayTemporaries (atomic_write.h) looks after
// the game's folder.
#pragma once

#include <string>

namespace pc {

// Removes, beside `path` and beside the target of a link at `path` (one
// this user or root made), what killed replacements of it left: the
// temporaries of this layer for its name, when the process that made them
// is gone; and "NAME.XXXXXX" (six letters or digits, not all small
// letters, mode 0600, as earlier versions made them with mkstemp, which
// names no process), when untouched for a minute, far longer than any
// write takes. Only regular files of this user are removed. Silent.
void RemoveStrayTemporariesOf(const std::string& path);

}  // namespace pc
