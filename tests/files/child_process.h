// Runs a piece of a test in a forked child, optionally as another user,
// and brings back how it ended, what it wrote to standard error and what
// it reported.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "support/other_user.h"

namespace files_test {

// The user the unprivileged runs drop to when the suite runs as root.
using testing_support::kNobody;
using testing_support::kNogroup;

struct ChildResult {
  bool exited = false;  // ended by _exit (else by a signal)
  int status = -1;      // exit status, or the signal
  std::string error;    // its standard error
  std::string report;   // what `body` returned
};

// Forks; the child becomes `uid`/`gid` (when they are not this process's
// own), runs `body` and passes back its returned text. The child never
// returns into the test framework.
ChildResult RunInChild(const std::function<std::string()>& body,
                       uid_t uid = ::getuid(), gid_t gid = ::getgid());

}  // namespace files_test
