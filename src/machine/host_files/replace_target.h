// The rule for links and the checks before a replacement
// (atomic_write.h), shared by the writers of this part and by the DOS
// file layer's appends and staged writes.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "machine/host_files/atomic_write.h"

namespace pc::files {

// The file a replacement of a name really replaces: the name itself, or
// the end of its chain of links.
struct ReplaceTarget {
  std::string path;    // what gets renamed over
  std::string folder;  // where the temporary file is made
  std::string base;    // the last component of `path`
  bool exists = false;
  struct stat info {};  // of `path`, when it exists
};

// Decides whether `name` may be replaced by this process, and where.
// False, with the reason, for a dangling link, anything but a regular
// file, a file this user may not read or may not write, a file without
// any write permission when the user is root, a file of another user (a
// rename would hand it to this user), a file with other hard links, and
// a chain of links with a link another user made anywhere in it.
bool FindReplaceTarget(const char* name, ReplaceTarget& target,
                       FileError& error);

// True when a link (its lstat) may be followed for a write: it was made
// by this user or by root.
bool LinkIsTrusted(const struct stat& link);

// Sets `resolved` to the absolute path `name` leads to, free of links, as
// realpath() does, following only trusted links (LinkIsTrusted): every
// link met on the way, in the folders of the path and along the chain of
// links from one to the next, not only the first. False, with the
// reason, at a link another user made, at the end of a chain that leads
// to nothing, and at a loop.
bool ResolveThroughTrustedLinks(const char* name, std::string& resolved,
                                FileError& error);

// Gives the temporary file `fd` exactly the extended attributes of the
// file at `old_path` (its ACL, system.posix_acl_access, among them): each
// is copied, and one the temporary got from its folder (a default ACL)
// but the old file lacks is removed, so that a replacement grants and
// takes nothing. False, with the reason, when one cannot be kept; the
// security namespace (labels the system gives by its own rules) is kept
// where it may be and otherwise left to the system.
bool KeepExtendedAttributes(int fd, const std::string& old_path,
                            FileError& error);

// Creates a fresh temporary file in `folder` for `base`, exclusively and
// never through a link, with mode `mode` (before the umask). Returns its
// descriptor and sets `path`, or -1 with the reason.
int CreateTemporaryFile(const std::string& folder, const std::string& base,
                        mode_t mode, std::string& path, FileError& error);

// True when `entry` (a name inside a folder) has the form of a temporary
// file of this layer; sets the pid of the process that made it.
bool ParseTemporaryName(const std::string& entry, pid_t& maker);

// Runs the test hook at `step`; false, with the hook's errno, when the
// step is to fail.
bool PassStep(ReplaceStep step, FileError& error);

}  // namespace pc::files
