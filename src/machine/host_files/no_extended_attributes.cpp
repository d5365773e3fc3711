// The browser's file system (the page's storage) has no extended
// attributes and no ACLs: a replacement has nothing of them to keep
// (replace_target.h).
#include "machine/host_files/replace_target.h"

namespace pc::files {

bool KeepExtendedAttributes(int, const std::string&, FileError&) {
  return true;
}

}  // namespace pc::files
