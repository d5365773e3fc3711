// A pipe whose reader has gone, or a standard stream that was never open,
// never kills the program nor loses a file: the output that was lost is
// named on standard error (when that still can be), the game's own files
// are written as in any run, and the status says an output was lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/command_line.h"
#include "support/test_machine.h"

namespace {

using testing_support::TempFolder;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What becomes of one of the program's standard output and error.
enum class Stream {
  kFile,          // a file in the folder (stdout.txt, stderr.txt)
  kClosedPipe,    // a pipe whose reader is gone before the program starts
  kPipeReadOnce,  // a pipe read for 3,000 bytes, then closed
  kNotOpen,       // the program starts with it closed
};

struct RunResult {
  int status = -1;  // the exit status, or -signal when a signal killed it
  std::string out;  // stdout.txt, or what was read from the pipe
  std::string err;  // stderr.txt
};

// Runs the program in `folder` with `args`, its standard output as
// `out` says and its standard error as `err` says.
RunResult RunWith(const TempFolder& folder, std::vector<std::string> args,
                  Stream out, Stream err) {
  args.insert(args.begin(), GLINTER_BINARY);
  int fds[2] = {-1, -1};
  const bool piped = out == Stream::kClosedPipe ||
                     out == Stream::kPipeReadOnce || err == Stream::kClosedPipe;
  if (piped && pipe(fds) != 0) return {};
  // The smallest pipe the kernel makes, so that the trace cannot all fit
  // in it before the reader goes.
  if (piped) fcntl(fds[1], F_SETPIPE_SZ, 4096);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.path().c_str()) != 0) _exit(126);
    const auto place = [&](Stream how, int fd, const char* file) {
      if (how == Stream::kFile) {
        dup2(open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644), fd);
      } else if (how == Stream::kNotOpen) {
        close(fd);
      } else {
        dup2(fds[1], fd);
      }
    };
    place(err, 2, "stderr.txt");
    place(out, 1, "stdout.txt");
    if (piped) {
      close(fds[0]);
      close(fds[1]);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  RunResult run;
  if (piped) {
    close(fds[1]);
    if (out == Stream::kPipeReadOnce) {
      char buffer[3000];
      size_t got = 0;
      while (got < sizeof buffer) {
        const ssize_t n = read(fds[0], buffer + got, sizeof buffer - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
      run.out.assign(buffer, got);
    }
    close(fds[0]);
  }
  // Bounded only to fail a hung program.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int raw = 0;
  while (waitpid(pid, &raw, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &raw, 0);
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
  if (out == Stream::kFile) run.out = ReadText(folder.path() + "/stdout.txt");
  if (err == Stream::kFile) run.err = ReadText(folder.path() + "/stderr.txt");
  return run;
}

std::string Script(const char* name) {
  return std::string(GLINTER_SOURCE_DIR) + "/tests/replays/" + name;
}

TEST(ClosedOutputs, AreNamedTheGameEndsAsUsualAndTheStatusTells) {
  struct Case {
    const char* name;
    std::vector<std::string> extra;  // after --headless --replay SCRIPT
    Stream out;
    Stream err;
    bool settings_cfg_a_folder;  // so that the game has a line to say
    int status;
    const char* said;  // standard error, whole (when it is a file)
  };
  const Case cases[] = {
      {"the trace's pipe closed by its reader",
       {"--trace", "/dev/stdout"},
       Stream::kPipeReadOnce,
       Stream::kFile,
       false,
       cli::kExitOutputFailed,
       "glinter: cannot write '/dev/stdout': Broken pipe\n"},
      {"standard output's pipe closed before the start",
       {},
       Stream::kClosedPipe,
       Stream::kFile,
       false,
       cli::kExitOutputFailed,
       "glinter: cannot write standard output: Broken pipe\n"},
      {"standard error's pipe closed, with a line to say",
       {"--trace", "run.trace"},
       Stream::kFile,
       Stream::kClosedPipe,
       true,
       cli::kExitOutputFailed,
       ""},
      {"standard error's pipe closed, nothing to say",
       {"--trace", "run.trace"},
       Stream::kFile,
       Stream::kClosedPipe,
       false,
       0,
       ""},
      // Never opened: /dev/null takes its place, so that neither the
      // trace nor a file of the game gets its number and the line.
      {"standard error never opened",
       {"--trace", "run.trace"},
       Stream::kFile,
       Stream::kNotOpen,
       true,
       0,
       ""},
      {"standard output never opened",
       {"--trace", "run.trace"},
       Stream::kNotOpen,
       Stream::kFile,
       false,
       0,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.CopyResourceFile();
    if (c.settings_cfg_a_folder) {
      std::filesystem::create_directory(folder.path() + "/GLINT2_1.CFG");
    }
    std::vector<std::string> args = {"--headless", "--replay",
                                     Script("high_score_entry.replay")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const RunResult run = RunWith(folder, args, c.out, c.err);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.err == Stream::kFile) {
      EXPECT_EQ(run.err, c.said);
    }
    if (c.out == Stream::kPipeReadOnce) {
      EXPECT_EQ(run.out.size(), 3000u);
      EXPECT_EQ(run.out.rfind("Checking for VGA....0.000 stdout", 0), 0u)
          << run.out;
    }
    // The game went on to its end and kept its files.
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "/GLINTER.NHS"));
    if (!c.settings_cfg_a_folder) {
      EXPECT_TRUE(
          std::filesystem::is_regular_file(folder.path() + "/GLINT2_1.CFG"));
    }
    const std::string trace = ReadText(folder.path() + "/run.trace");
    if (c.extra == std::vector<std::string>{"--trace", "run.trace"}) {
      EXPECT_NE(trace.find(" exit 0\n"), std::string::npos);
      EXPECT_EQ(trace.find("glinter:"), std::string::npos) << trace;
    }
  }
}

}  // namespace
