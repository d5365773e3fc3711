// The real program in a folder whose files are FIFOs: nothing waits for a
// writer that never comes, the game plays as with missing files, and the
// settings it may not save are told about once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_machine.h"

namespace {

using testing_support::TempFolder;

struct Session {
  int status = -1;
  std::string trace, error;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the session of the high-score replay in the current folder; a
// hang ends at the time limit with status 124.
Session RunSession() {
  const std::string command =
      std::string("timeout 60 '") + GLINTER_BINARY +
      "' --headless --replay '" GLINTER_SOURCE_DIR
      "/tests/replays/high_score_entry.replay' --trace ../session.trace"
      " > /dev/null 2> ../stderr.txt";
  const int raw = std::system(command.c_str());
  Session run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.trace = Slurp("../session.trace");
  run.error = Slurp("../stderr.txt");
  return run;
}

std::string WithoutWrites(const std::string& trace) {
  std::istringstream in(trace);
  std::string line, kept;
  while (std::getline(in, line)) {
    if (line.find(" write ") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

TEST(SpecialFiles, FifosUnderEveryNameNeitherHangNorChangeTheGame) {
  TempFolder outer;
  std::filesystem::create_directory("plain");
  std::filesystem::create_directory("fifos");
  std::filesystem::current_path("plain");
  outer.CopyResourceFile();
  std::filesystem::rename("../GLINTER.DAT", "GLINTER.DAT");
  const Session plain = RunSession();
  ASSERT_EQ(plain.status, 0) << plain.error;

  std::filesystem::current_path("../fifos");
  std::filesystem::copy_file("../plain/GLINTER.DAT", "GLINTER.DAT");
  for (const char* name :
       {"GLINT2_1.CFG", "GLINTER.NHS", "GLINTER.PHS", "GLINTER.PRN"}) {
    ASSERT_EQ(::mkfifo(name, 0666), 0) << name;
  }
  const Session fifos = RunSession();
  EXPECT_EQ(fifos.status, 0) << fifos.error;
  // The same game, less the files it could not write.
  EXPECT_EQ(fifos.trace, WithoutWrites(plain.trace));
  EXPECT_EQ(
      fifos.error,
      "glinter: could not save 'GLINT2_1.CFG': it is not a regular file\n");
  for (const char* name :
       {"GLINT2_1.CFG", "GLINTER.NHS", "GLINTER.PHS", "GLINTER.PRN"}) {
    EXPECT_TRUE(std::filesystem::is_fifo(name)) << name;
  }
  std::filesystem::current_path(outer.path());
}

TEST(SpecialFiles, PicturesFileThatIsAFifoIsNotFound) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo("GLINTER.DAT", 0666), 0);
  std::filesystem::create_directory("run");
  std::filesystem::current_path("run");
  std::filesystem::rename("../GLINTER.DAT", "GLINTER.DAT");
  const Session run = RunSession();
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.trace.find("\"GLINTER.DAT not found! Exiting program....\""),
            std::string::npos)
      << run.trace;
  std::filesystem::current_path(folder.path());
}

}  // namespace
