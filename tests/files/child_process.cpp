/*
 * Two pipes carry a child's results back: one stands in for its standard error, the other brings
 * the text that the body returned. The parent reads both to their end, then reaps the child and
 * turns its wait status into a ChildResult.
 */
#include "child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace files_test {

namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

void WriteAll(int fd, const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}

}  // namespace

ChildResult RunInChild(const std::function<std::string()>& body, uid_t uid,
                       gid_t gid) {
  int error_pipe[2], report_pipe[2];
  if (::pipe(error_pipe) != 0 || ::pipe(report_pipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::close(error_pipe[0]);
    ::close(report_pipe[0]);
    ::dup2(error_pipe[1], 2);
    ::close(error_pipe[1]);
    if (gid != ::getgid() || uid != ::getuid()) {
      // Groups go first and the uid last: once root's uid is given up, the process may no longer
      // change its groups.
      if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 ||
          ::setuid(uid) != 0) {
        ::_exit(120);
      }
    }
    std::string report;
    try {
      report = body();
    } catch (...) {
      ::_exit(121);
    }
    WriteAll(report_pipe[1], report);
    ::_exit(0);
  }
  ::close(error_pipe[1]);
  ::close(report_pipe[1]);
  ChildResult result;
  // The parent has closed its own write ends, so these reads end when the child's close, even if a
  // signal killed it.
  result.report = ReadAll(report_pipe[0]);
  result.error = ReadAll(error_pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.exited = WIFEXITED(status);
  // An exit status of 120 means the change of user failed, 121 that body threw.
  result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return result;
}

}  // namespace files_test
