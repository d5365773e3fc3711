// Soak: many random headless sessions of the real program - random clicks,
// keys, quits, name entries - in random folders, hostile ones included
// (tables and settings unreadable, another user's, links, FIFOs,
// directories, a read-only folder), played by root and, when the suite
// runs as root, by an ordinary user, and some killed at an exact step of a
// file write. After each, every file is as it was or whole and legal, with
// its owner, mode and kind kept, and nothing is left over once the game
// has started again. Under the sanitizers this is also a hunt for memory
// faults on every path the monkey finds.
//
// GLINTER_SOAK_RUNS sets the number of sessions (default 150).
// GLINTER_SOAK_SEED sets the seed: a number, or "random" for a fresh one.
// Unset, the seed is fixed, so that the suite gives the same verdict on
// every run; the seed is printed either way, to rerun a failure.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "support/test_machine.h"

using testing_support::TempFolder;

namespace {

namespace fs = std::filesystem;

struct Target {
  int x1, y1, x2, y2;  // mouse units
};

// Where a player clicks: the menu, the options, the prompts, the pages.
const Target kTargets[] = {
    {94, 64, 461, 81},     // menu: play
    {94, 88, 461, 105},    // menu: instructions
    {94, 136, 461, 153},   // menu: high scores
    {474, 64, 544, 153},   // menu: quit
    {469, 50, 492, 61},    // options: one player
    {516, 50, 538, 61},    // options: two players
    {108, 141, 211, 152},  // options: pace
    {285, 142, 351, 152},  // options: start
    {405, 142, 518, 152},  // options: exit
    {304, 123, 411, 133},  // options: sound
    {128, 135, 509, 152},  // pages: next/back/leave
    {0, 0, 639, 199},      // anywhere
};

const int kGameKeys[] = {2, 3, 4, 5, 2, 3, 4, 5, 1, 21, 49, 28, 14, 57,
                         30, 48, 46, 79, 80, 18, 16};

std::string RandomScript(std::mt19937& rng, bool& closes) {
  std::ostringstream s;
  s << "glinter-replay 1\n";
  s << "start 2026-" << 1 + rng() % 12 << "-" << 10 + rng() % 18 << "T"
    << 10 + rng() % 13 << ":" << 10 + rng() % 50 << ":" << 10 + rng() % 50
    << "\n";
  s << "fm " << (rng() % 3 ? "yes" : "no") << "\n";
  double t = 300;
  const int events = 40 + static_cast<int>(rng() % 400);
  for (int i = 0; i < events; ++i) {
    t += static_cast<double>(40 + rng() % 700);
    if (rng() % 3 == 0) {
      const int key = kGameKeys[rng() % (sizeof kGameKeys / sizeof *kGameKeys)];
      s << t << " key " << key << "\n";
      continue;
    }
    const Target& a = kTargets[rng() % (sizeof kTargets / sizeof *kTargets)];
    using Draw = std::mt19937::result_type;  // the spans are positive
    const int x = a.x1 + static_cast<int>(rng() % static_cast<Draw>(a.x2 - a.x1 + 1));
    const int y = a.y1 + static_cast<int>(rng() % static_cast<Draw>(a.y2 - a.y1 + 1));
    s << t << " move " << x << " " << y << "\n";
    const char* button = rng() % 10 == 0 ? "right" : "left";
    s << t + 1 << " press " << button << "\n";
    t += static_cast<double>(20 + rng() % 200);
    s << t << " release " << button << "\n";
  }
  closes = rng() % 4 == 0;
  if (closes) s << t + 500 << " close\n";
  s << t + 3000 << " end\n";
  return s.str();
}

std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t max) {
  std::vector<uint8_t> bytes(rng() % (max + 1));
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

// A legal table the game could have written, to start from.
std::vector<uint8_t> LegalTable(std::mt19937& rng) {
  std::vector<uint8_t> t(114, 0);
  int score = 60000;
  for (size_t e = 0; e < 6; ++e) {
    const size_t length = rng() % 17;
    for (size_t i = 0; i < length; ++i) {
      t[e * 19 + i] = static_cast<uint8_t>('A' + rng() % 26);
    }
    score -= static_cast<int>(rng() % 9000);
    if (score < 0) score = 0;
    t[e * 19 + 17] = static_cast<uint8_t>(score);
    t[e * 19 + 18] = static_cast<uint8_t>(score >> 8);
  }
  return t;
}

bool TableIsWhole(const std::vector<uint8_t>& t, std::string& why) {
  if (t.size() != 114) return why = "size " + std::to_string(t.size()), false;
  int previous = 65536;
  for (size_t e = 0; e < 6; ++e) {
    bool nul = false;
    for (size_t i = 0; i < 17; ++i) nul = nul || t[e * 19 + i] == 0;
    if (!nul) return why = "entry " + std::to_string(e + 1) + " has no NUL", false;
    const int score = t[e * 19 + 17] | (t[e * 19 + 18] << 8);
    if (score > previous) return why = "not sorted", false;
    previous = score;
  }
  return true;
}

bool SettingsAreWhole(const std::vector<uint8_t>& c, std::string& why) {
  if (c.size() != 3) return why = "size " + std::to_string(c.size()), false;
  if ((c[0] == 3 || c[0] == 6 || c[0] == 9) && (c[1] == 1 || c[1] == 2) &&
      (c[2] >= 1 && c[2] <= 3)) {
    return true;
  }
  return why = "illegal settings", false;
}

constexpr const char* kSettings = "GLINT2_1.CFG";
const char* const kGameFiles[] = {"GLINTER.NHS", "GLINTER.PHS", kSettings};

bool IsWhole(const std::string& name, const std::vector<uint8_t>& bytes,
             std::string& why) {
  return name == kSettings ? SettingsAreWhole(bytes, why)
                           : TableIsWhole(bytes, why);
}

std::vector<uint8_t> LegalFile(const std::string& name, std::mt19937& rng) {
  if (name == kSettings) {
    return {static_cast<uint8_t>(3 * (1 + rng() % 3)),
            static_cast<uint8_t>(1 + rng() % 2),
            static_cast<uint8_t>(1 + rng() % 3)};
  }
  return LegalTable(rng);
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

uint32_t SoakSeed() {
  const char* text = std::getenv("GLINTER_SOAK_SEED");
  if (text && std::string(text) == "random") return std::random_device{}();
  if (text && *text) return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
  return 20261215;
}

// What a game file is before a session.
enum class State {
  kMissing, kRandomBytes, kLegal,
  kMode0000, kMode0200, kMode0400, kOtherOwner,
  kDirectory, kFifo, kLinkToFile, kDanglingLink,
};
const char* const kStateNames[] = {
    "missing", "random bytes", "legal", "mode 0000", "mode 0200",
    "mode 0400", "another user's", "a directory", "a FIFO",
    "a link to a file", "a dangling link"};

struct Session {
  bool as_nobody = false;
  bool read_only_folder = false;
  std::string kill_at;  // empty: no kill
  std::map<std::string, State> states;
};

std::string Describe(const Session& s) {
  std::ostringstream d;
  d << (s.as_nobody ? "as nobody" : "as this user")
    << (s.read_only_folder ? ", read-only folder" : "")
    << (s.kill_at.empty() ? "" : ", killed at " + s.kill_at);
  for (const auto& [name, state] : s.states) {
    d << ", " << name << " " << kStateNames[static_cast<int>(state)];
  }
  return d.str();
}

Session RandomSession(std::mt19937& rng, bool root) {
  Session s;
  s.as_nobody = root && rng() % 2 == 0;
  // Root writes into a read-only folder all the same: only a user is
  // stopped by one.
  const bool user = !root || s.as_nobody;
  s.read_only_folder = user && rng() % 12 == 0;
  if (rng() % 3 == 0) {
    const char* const kinds[] = {"write", "fsync", "rename-before",
                                 "rename-after"};
    s.kill_at = std::string(kinds[rng() % 4]) + ":" + std::to_string(1 + rng() % 2);
  }
  for (const char* name : kGameFiles) {
    State state = static_cast<State>(rng() % 3);
    if (rng() % 2 == 0) state = static_cast<State>(3 + rng() % 8);
    // Only root can give a file to another user.
    if (state == State::kOtherOwner && !root) state = State::kLegal;
    s.states[name] = state;
  }
  return s;
}

// A folder of the test's own, removed with everything in it.
struct SideFolder {
  SideFolder() {
    char pattern[] = "/tmp/glinter-soak-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~SideFolder() {
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
  }
  std::string path;
};

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A game file as the session found it.
struct Before {
  State state = State::kMissing;
  struct stat info {};
  std::vector<uint8_t> bytes;   // a regular file's, or a link target's
  std::string link;             // a link's text
  bool readable_and_writable = true;  // for the session's user
};

// Lays out `name` in `folder` as `state`; link targets go to `targets`.
Before LayOut(const std::string& folder, const std::string& targets,
              const std::string& name, State state, uid_t user,
              std::mt19937& rng) {
  Before b;
  b.state = state;
  const std::string path = folder + "/" + name;
  auto regular = [&](mode_t mode, uid_t owner) {
    b.bytes = state == State::kRandomBytes ? RandomBytes(rng, 130)
                                           : LegalFile(name, rng);
    WriteAll(path, b.bytes);
    chmod(path.c_str(), mode);
    if (chown(path.c_str(), owner, owner == 0 ? 0 : kNoGroup) != 0) {}
  };
  switch (state) {
    case State::kMissing: break;
    case State::kRandomBytes:
    case State::kLegal: regular(0644, user); break;
    case State::kMode0000: regular(0000, user); break;
    case State::kMode0200: regular(0200, user); break;
    case State::kMode0400: regular(0400, user); break;
    case State::kOtherOwner: regular(0644, user == 0 ? kNobody : 0); break;
    case State::kDirectory: mkdir(path.c_str(), 0755); break;
    case State::kFifo: mkfifo(path.c_str(), 0644); break;
    case State::kLinkToFile: {
      b.link = targets + "/" + name + ".target";
      b.bytes = LegalFile(name, rng);
      WriteAll(b.link, b.bytes);
      if (chown(b.link.c_str(), user, user == 0 ? 0 : kNoGroup) != 0) {}
      if (symlink(b.link.c_str(), path.c_str()) != 0) {}
      break;
    }
    case State::kDanglingLink:
      b.link = targets + "/" + name + ".nowhere";
      if (symlink(b.link.c_str(), path.c_str()) != 0) {}
      break;
  }
  lstat(path.c_str(), &b.info);
  if (S_ISREG(b.info.st_mode) && user != 0) {
    const mode_t bits = b.info.st_uid == user ? (b.info.st_mode >> 6) & 7
                                              : b.info.st_mode & 7;
    b.readable_and_writable = (bits & 6) == 6;
  }
  return b;
}

// Checks `name` after a session against how it was before: the same kind,
// owner and mode, and its bytes as they were or whole and legal.
void CheckFile(const std::string& folder, const std::string& name,
               const Before& b, uid_t user, bool read_only_folder) {
  SCOPED_TRACE(name + " was " + kStateNames[static_cast<int>(b.state)]);
  const std::string path = folder + "/" + name;
  struct stat now {};
  const bool exists = lstat(path.c_str(), &now) == 0;
  std::string why;
  if (b.state == State::kMissing) {
    if (!exists) return;
    EXPECT_FALSE(read_only_folder) << "created in a read-only folder";
    ASSERT_TRUE(S_ISREG(now.st_mode));
    EXPECT_EQ(now.st_uid, user);
    EXPECT_TRUE(IsWhole(name, ReadAll(path), why)) << why;
    return;
  }
  ASSERT_TRUE(exists) << "the file is gone";
  EXPECT_EQ(now.st_mode & S_IFMT, b.info.st_mode & S_IFMT) << "its kind changed";
  EXPECT_EQ(now.st_uid, b.info.st_uid) << "its owner changed";
  EXPECT_EQ(now.st_mode & 07777, b.info.st_mode & 07777) << "its mode changed";
  if (S_ISLNK(b.info.st_mode)) {
    std::error_code error;
    EXPECT_EQ(fs::read_symlink(path, error).string(), b.link);
    if (b.state == State::kDanglingLink) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(b.link)))
          << "a file was made through a dangling link";
    } else {
      const std::vector<uint8_t> bytes = ReadAll(b.link);
      EXPECT_TRUE(bytes == b.bytes || IsWhole(name, bytes, why))
          << "the link's target is torn: " << why;
    }
    return;
  }
  if (!S_ISREG(b.info.st_mode)) return;
  const std::vector<uint8_t> bytes = ReadAll(path);
  if (!b.readable_and_writable || read_only_folder) {
    EXPECT_TRUE(bytes == b.bytes) << "a file the user may not rewrite changed";
  } else {
    EXPECT_TRUE(bytes == b.bytes || IsWhole(name, bytes, why))
        << "torn: " << why;
  }
}

// Names in `folder` other than `expected`: what a write left behind.
std::vector<std::string> LeftOver(const std::string& folder,
                                  const std::set<std::string>& expected) {
  std::vector<std::string> extra;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!expected.count(name)) extra.push_back(name);
  }
  return extra;
}

struct Ending {
  bool finished = false;  // false: still running after the time limit
  int raw_status = 0;
  std::string errors;
};

// Runs the game headless in `folder` on `script_path`, as nobody or as this
// user, with the kill point `kill_at` (if any); output goes to `logs`.
Ending RunGame(const std::string& folder, const std::string& logs,
               const std::string& script_path, bool as_nobody,
               const std::string& kill_at) {
  const std::string err_path = logs + "/stderr.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    const int out = open((logs + "/stdout.txt").c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(120);
    if (chdir(folder.c_str()) != 0) _exit(121);
    if (as_nobody && (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 ||
                      setuid(kNobody) != 0)) {
      _exit(122);
    }
    if (!kill_at.empty()) {
      setenv("LD_PRELOAD", GLINTER_KILL_POINTS, 1);
      setenv("GLINTER_KILL_AT", kill_at.c_str(), 1);
      // The preloaded library comes before a sanitizer's runtime.
      const char* asan = std::getenv("ASAN_OPTIONS");
      const std::string options =
          std::string(asan ? asan : "") + ":verify_asan_link_order=0";
      setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    execl(GLINTER_BINARY, "glinter", "--headless", "--replay",
          script_path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Ending ending;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (true) {
    const pid_t done = waitpid(pid, &ending.raw_status, WNOHANG);
    if (done == pid) {
      ending.finished = true;
      break;
    }
    if (std::chrono::steady_clock::now() > limit) {
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      waitpid(pid, &ending.raw_status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const std::vector<uint8_t> errors = ReadAll(err_path);
  ending.errors.assign(errors.begin(), errors.end());
  return ending;
}

bool SanitizerSpoke(const std::string& errors) {
  return errors.find("Sanitizer") != std::string::npos ||
         errors.find("runtime error") != std::string::npos;
}

TEST(Soak, RandomSessionsInEveryFolderStateLeaveNoFileLostOrTorn) {
  const char* runs_text = std::getenv("GLINTER_SOAK_RUNS");
  const int runs = runs_text ? std::atoi(runs_text) : 150;
  const uint32_t seed = SoakSeed();
  std::printf("soak seed %u (rerun with GLINTER_SOAK_SEED=%u)\n", seed, seed);
  std::fflush(stdout);
  SCOPED_TRACE("GLINTER_SOAK_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  const bool root = geteuid() == 0;
  int tables_written = 0;
  int kills = 0;
  for (int run = 0; run < runs; ++run) {
    const Session session = RandomSession(rng, root);
    bool closes = false;
    const std::string script = RandomScript(rng, closes);
    SCOPED_TRACE("run " + std::to_string(run) + ": " + Describe(session));
    const uid_t user = session.as_nobody ? kNobody : geteuid();

    TempFolder folder;
    folder.CopyResourceFile();
    SideFolder side;  // the script, the logs and the links' targets
    const std::string targets = side.path + "/targets";
    mkdir(targets.c_str(), 0755);
    const std::string script_path = side.path + "/session.replay";
    const std::string restart_path = side.path + "/restart.replay";
    WriteAll(script_path, std::vector<uint8_t>(script.begin(), script.end()));
    const std::string restart = "glinter-replay 1\n2000 end\n";
    WriteAll(restart_path, std::vector<uint8_t>(restart.begin(), restart.end()));
    if (session.as_nobody) {
      for (const std::string& p : {folder.path(), side.path, targets}) {
        if (chown(p.c_str(), kNobody, kNoGroup) != 0) {}
      }
      chmod(side.path.c_str(), 0755);
    }
    std::map<std::string, Before> before;
    // The data file, and the printer file the game may write.
    std::set<std::string> expected = {"GLINTER.DAT", "GLINTER.PRN"};
    std::set<std::string> expected_targets;
    for (const auto& [name, state] : session.states) {
      before[name] = LayOut(folder.path(), targets, name, state, user, rng);
      expected.insert(name);
      if (state == State::kLinkToFile) {
        expected_targets.insert(fs::path(before[name].link).filename().string());
      }
    }
    if (session.read_only_folder) chmod(folder.path().c_str(), 0555);

    const Ending ending = RunGame(folder.path(), side.path, script_path,
                                  session.as_nobody, session.kill_at);
    EXPECT_TRUE(ending.finished) << "the game hung\n" << script;
    EXPECT_FALSE(SanitizerSpoke(ending.errors)) << ending.errors;
    const bool killed = WIFSIGNALED(ending.raw_status) &&
                        WTERMSIG(ending.raw_status) == SIGKILL;
    if (session.kill_at.empty() || !killed) {
      EXPECT_TRUE(WIFEXITED(ending.raw_status) &&
                  WEXITSTATUS(ending.raw_status) == 0)
          << "status " << ending.raw_status << "\n" << ending.errors << script;
    }
    for (const auto& [name, b] : before) {
      CheckFile(folder.path(), name, b, user, session.read_only_folder);
    }
    if (killed) {
      ++kills;
      // The next start finds what the kill left and tidies it.
      const Ending next = RunGame(folder.path(), side.path, restart_path,
                                  session.as_nobody, "");
      EXPECT_TRUE(next.finished) << "the next start hung";
      EXPECT_TRUE(WIFEXITED(next.raw_status) && WEXITSTATUS(next.raw_status) == 0)
          << next.errors;
      for (const auto& [name, b] : before) {
        CheckFile(folder.path(), name, b, user, session.read_only_folder);
      }
    }
    EXPECT_EQ(LeftOver(folder.path(), expected), std::vector<std::string>{})
        << "left behind in the game's folder";
    EXPECT_EQ(LeftOver(targets, expected_targets), std::vector<std::string>{})
        << "left behind beside a link's target";
    struct stat table {};
    if (lstat((folder.path() + "/GLINTER.NHS").c_str(), &table) == 0 &&
        S_ISREG(table.st_mode) &&
        before["GLINTER.NHS"].bytes != folder.Read("GLINTER.NHS")) {
      ++tables_written;
    }

    chmod(folder.path().c_str(), 0755);
  }
  std::printf("soak: %d sessions, %d with a table written, %d killed\n", runs,
              tables_written, kills);
}

}  // namespace
