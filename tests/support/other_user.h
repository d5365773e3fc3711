// The ordinary user that tests run as root drop to (in a forked child) to
// see the game as a user sees it, and to own files that are not root's.
#pragma once

#include <sys/types.h>

namespace testing_support {

// Debian's "nobody" and "nogroup".
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

}  // namespace testing_support
