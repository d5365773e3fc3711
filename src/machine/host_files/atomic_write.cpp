// The atomic write of a host file and its checks (atomic_write.h).
#include "machine/host_files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "machine/host_files/replace_target.h"

namespace pc {

namespace files {

namespace {
ReplaceStepHook g_step_hook = nullptr;
}  // namespace

static void SplitPath(const std::string& path, std::string& folder,
                      std::string& base) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder = ".";
    base = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    base = path.substr(slash + 1);
  }
}

// True when this process may open `path` with `flags`; the open is the
// test, so that the kernel's rules (permissions, ACLs, read-only
// filesystems) decide, not a reading of the mode bits.
static bool MayOpen(const std::string& path, int flags, FileError& error) {
  const int fd = ::open(path.c_str(),
                        flags | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = {errno, nullptr};
    return false;
  }
  ::close(fd);
  return true;
}

static bool WriteAll(int fd, const uint8_t* data, size_t size,
                     FileError& error) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = {errno, nullptr};
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
    if (!PassStep(ReplaceStep::kAfterWriteCall, error)) return false;
  }
  return true;
}

// Gives the temporary file the owner, group, extended attributes (the
// ACL among them) and mode of the file it will replace. Only root may
// give a file away; anyone else keeps the group only where they belong
// to it. Done after the data is written, since a write may clear the
// set-ID bits and a file capability.
static bool KeepOwnerModeAndAttributes(int fd, const std::string& old_path,
                                       const struct stat& old,
                                       FileError& error) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) {
    error = {errno, nullptr};
    return false;
  }
  if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
    const uid_t owner = now.st_uid != old.st_uid ? old.st_uid : uid_t(-1);
    if (::fchown(fd, owner, old.st_gid) != 0) {
      error = {errno, "its owner or group could not be kept"};
      return false;
    }
  }
  if (!KeepExtendedAttributes(fd, old_path, error)) return false;
  // Last: after fchown, which clears the set-user-ID and set-group-ID
  // bits, and after the ACL, whose mask the mode's group bits are (the
  // old file's were its mask, so this keeps the ACL as it was).
  if (::fchmod(fd, old.st_mode & 07777) != 0) {
    error = {errno, nullptr};
    return false;
  }
  return true;
}

// Flushes the folder's entry list, so that the rename itself survives a
// power cut. Some filesystems cannot flush a folder; the file is already
// in place then, and nothing better can be done.
static void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool LinkIsTrusted(const struct stat& link) {
  return link.st_uid == ::geteuid() || link.st_uid == 0;
}

bool PassStep(ReplaceStep step, FileError& error) {
  if (!g_step_hook) return true;
  const int code = g_step_hook(step);
  if (code == 0) return true;
  error = {code, nullptr};
  return false;
}

bool FindReplaceTarget(const char* name, ReplaceTarget& target,
                       FileError& error) {
  struct stat entry {};
  if (::lstat(name, &entry) != 0) {
    if (errno != ENOENT) {
      error = {errno, nullptr};
      return false;
    }
    target.path = name;
    target.exists = false;
  } else if (S_ISLNK(entry.st_mode)) {
    // The link stays; its target gets the new contents, beside itself.
    // Only links this user (or root) made are followed, every one of a
    // chain: one that another user planted in a shared folder must not
    // steer our write.
    if (!files::ResolveThroughTrustedLinks(name, target.path, error)) {
      return false;
    }
    if (::lstat(target.path.c_str(), &target.info) != 0) {
      error = {errno, nullptr};
      return false;
    }
    target.exists = true;
  } else {
    target.path = name;
    target.info = entry;
    target.exists = true;
  }
  SplitPath(target.path, target.folder, target.base);
  if (!target.exists) return true;

  const struct stat& info = target.info;
  if (S_ISDIR(info.st_mode)) {
    error = {EISDIR, nullptr};
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = {EINVAL, "it is not a regular file"};
    return false;
  }
  // A new file in place of one with several names would part them: the
  // other names would keep the old contents. Such a file is left alone
  // (a symbolic link is the way to share a file, and it is followed).
  if (info.st_nlink > 1) {
    error = {EMLINK, "it has other hard links, which a new file would part"};
    return false;
  }
  // A file we cannot read is never written over: its contents were never
  // part of what we would write.
  if (!MayOpen(target.path, O_RDONLY, error)) return false;
  const uid_t user = ::geteuid();
  // Root may write anything; a file with no write permission for anyone
  // was made read-only on purpose, and root leaves it so.
  if (user == 0 && (info.st_mode & 0222) == 0) {
    error = {EACCES, "it is read-only"};
    return false;
  }
  if (!MayOpen(target.path, O_WRONLY, error)) return false;
  // The new file would belong to us: another user's file stays theirs.
  if (user != 0 && info.st_uid != user) {
    error = {EPERM, "it belongs to another user"};
    return false;
  }
  return true;
}

}  // namespace files

std::string DescribeFileError(const FileError& error) {
  return error.what ? error.what : std::strerror(error.code);
}

namespace {

// Writes `data` into a fresh temporary file beside `target` and flushes
// it: the new file, ready to be put in place. False, with nothing left
// behind, on any failure.
bool WriteTemporary(const files::ReplaceTarget& target, const uint8_t* data,
                    size_t size, std::string& temp, FileError& error) {
  // A new file gets the usual mode (the umask applies); a replacement
  // starts private and takes the old file's mode before it is renamed.
  const int fd = files::CreateTemporaryFile(
      target.folder, target.base, target.exists ? 0600 : 0666, temp, error);
  if (fd < 0) return false;
  bool ok = files::PassStep(ReplaceStep::kTemporaryCreated, error) &&
            files::WriteAll(fd, data, size, error) &&
            (!target.exists || files::KeepOwnerModeAndAttributes(
                                   fd, target.path, target.info, error));
  if (ok && ::fsync(fd) != 0) {
    error = {errno, nullptr};
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = {errno, nullptr};
    ok = false;
  }
  ok = ok && files::PassStep(ReplaceStep::kBeforeRename, error);
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

// What follows a successful rename or link: it cannot fail the write any
// more.
void Finish(const files::ReplaceTarget& target) {
  FileError ignored;
  files::PassStep(ReplaceStep::kAfterRename, ignored);
  files::SyncFolder(target.folder);
  files::PassStep(ReplaceStep::kAfterFolderSync, ignored);
}

}  // namespace

bool ReplaceFile(const char* name, const uint8_t* data, size_t size,
                 FileError& error) {
  files::ReplaceTarget target;
  if (!files::FindReplaceTarget(name, target, error)) return false;
  std::string temp;
  if (!WriteTemporary(target, data, size, temp, error)) return false;
  if (::rename(temp.c_str(), target.path.c_str()) != 0) {
    error = {errno, nullptr};
    ::unlink(temp.c_str());
    return false;
  }
  Finish(target);
  return true;
}

bool CreateFileAtomically(const char* name, const uint8_t* data, size_t size) {
  files::ReplaceTarget target;
  target.path = name;
  files::SplitPath(target.path, target.folder, target.base);
  std::string temp;
  FileError error;
  bool ok = WriteTemporary(target, data, size, temp, error);
  if (ok) {
    // link() puts the whole file in place, and refuses, as rename would
    // not, when anything at all (a link, dangling or not) has the name.
    if (::link(temp.c_str(), name) != 0) {
      error = {errno, nullptr};
      ok = false;
    }
    ::unlink(temp.c_str());
  }
  if (!ok) {
    errno = error.code;
    return false;
  }
  Finish(target);
  return true;
}

bool ReplaceFileAtomically(const char* name, const uint8_t* data, size_t size) {
  FileError error;
  if (ReplaceFile(name, data, size, error)) return true;
  errno = error.code;
  return false;
}

bool MayReplaceFile(const char* name, FileError& error) {
  files::ReplaceTarget target;
  return files::FindReplaceTarget(name, target, error);
}

void SetReplaceStepHookForTesting(ReplaceStepHook hook) {
  files::g_step_hook = hook;
}

}  // namespace pc
