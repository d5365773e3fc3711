// The extended attributes of a replaced file, carried over to the file
// that replaces it (replace_target.h). A POSIX ACL is one of them
// (system.posix_acl_access), so the same copy keeps it, entry for entry,
// with no ACL library.
#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "machine/host_files/replace_target.h"

namespace pc::files {

namespace {

// The names of a file's extended attributes; empty where the filesystem
// keeps none. `list` is llistxattr or flistxattr bound to the file.
template <typename List>
bool AttributeNames(List list, std::set<std::string>& names, FileError& error) {
  for (;;) {
    const ssize_t size = list(nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return true;
      error = {errno, nullptr};
      return false;
    }
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    const ssize_t got = list(buffer.data(), buffer.size() - 1);
    if (got < 0 && errno == ERANGE) continue;  // it grew meanwhile
    if (got < 0) {
      error = {errno, nullptr};
      return false;
    }
    for (size_t at = 0; at < static_cast<size_t>(got);) {
      const std::string name(buffer.data() + at);
      if (!name.empty()) names.insert(name);
      at += name.size() + 1;
    }
    return true;
  }
}

// The value of one attribute; `get` is lgetxattr or fgetxattr bound to
// the file. False with ENODATA when it has none of that name.
template <typename Get>
bool AttributeValue(Get get, const std::string& name, std::vector<char>& value,
                    FileError& error) {
  for (;;) {
    const ssize_t size = get(name.c_str(), nullptr, 0);
    if (size < 0) {
      error = {errno, nullptr};
      return false;
    }
    value.resize(static_cast<size_t>(size));
    const ssize_t got = get(name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) {
      error = {errno, nullptr};
      return false;
    }
    value.resize(static_cast<size_t>(got));
    return true;
  }
}

// Labels of the security namespace (SELinux, Smack, IMA) are the
// system's to give: a failure to keep one does not stop the write.
bool SystemsToGive(const std::string& name) {
  return name.compare(0, 9, "security.") == 0;
}

}  // namespace

bool KeepExtendedAttributes(int fd, const std::string& old_path,
                            FileError& error) {
  const char* old = old_path.c_str();
  std::set<std::string> wanted, present;
  if (!AttributeNames(
          [old](char* b, size_t n) { return ::llistxattr(old, b, n); }, wanted,
          error) ||
      !AttributeNames(
          [fd](char* b, size_t n) { return ::flistxattr(fd, b, n); }, present,
          error)) {
    return false;
  }
  // What the new file got from its folder and the old one lacked: a
  // default ACL of the folder would otherwise grant what the player never
  // granted on this file.
  for (const std::string& name : present) {
    if (wanted.count(name) != 0) continue;
    if (::fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA &&
        !SystemsToGive(name)) {
      error = {errno, "its extended attributes could not be kept"};
      return false;
    }
  }
  for (const std::string& name : wanted) {
    std::vector<char> value, now;
    if (!AttributeValue([old](const char* n, void* b,
                              size_t s) { return ::lgetxattr(old, n, b, s); },
                        name, value, error)) {
      if (error.code == ENODATA) continue;  // removed meanwhile
      return false;
    }
    FileError unused;
    if (AttributeValue([fd](const char* n, void* b,
                            size_t s) { return ::fgetxattr(fd, n, b, s); },
                       name, now, unused) &&
        now == value) {
      continue;  // already so, as a label the system gave may be
    }
    if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0 &&
        !SystemsToGive(name)) {
      error = {errno, "its extended attributes could not be kept"};
      return false;
    }
  }
  return true;
}

}  // namespace pc::files
