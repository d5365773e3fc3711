// The text-mode start-up checks, run through the real program headless.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/test_machine.h"

using testing_support::RunGlinterHeadless;
using testing_support::TempFolder;

namespace {

std::string FileText(const TempFolder& folder, const std::string& name) {
  const auto bytes = folder.Read(name);
  return std::string(bytes.begin(), bytes.end());
}

// Trace lines without their times.
std::vector<std::string> Events(const std::string& trace) {
  std::vector<std::string> out;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    // Cuts through the first space. In a line without one, find gives npos, and adding 1 wraps to
    // 0, so the whole line is kept.
    out.push_back(line.substr(line.find(' ') + 1));
  }
  return out;
}

// Each row gets one check further than the row before: display, mouse, resource file. The event
// lists are compared whole, so an extra step after the failed check would show up too.
TEST(StartUp, FatalChecksShowTheirMessageAndEndWithStatusZero) {
  struct Case {
    const char* name;
    const char* script_head;
    std::vector<std::string> events;
    std::string stdout_text;
  };
  // In the events "\\n" is a backslash and an n, as the trace writes a line break; the standard
  // output text has real line breaks. The display message goes to standard output, the later ones
  // to the console.
  const Case cases[] = {
      {"no display",
       "display no\n",
       {"stdout \"Checking for VGA....\"",
        "stdout \"\\n\\nSorry, VGA is required to play Glinter...\"", "exit 0"},
       "Checking for VGA....\n\nSorry, VGA is required to play Glinter..."},
      {"no mouse",
       "mouse no\n",
       {"stdout \"Checking for VGA....\"", "text 3 1 3 \"VGA Detected... \"",
        "text 5 1 9 \"Checking for Mouse...\"",
        "text 1 1 3 \"Sorry, This Program Requires A Mouse.\"", "exit 0"},
       "Checking for VGA...."},
      {"no resource file",
       "",
       {"stdout \"Checking for VGA....\"", "text 3 1 3 \"VGA Detected... \"",
        "text 5 1 9 \"Checking for Mouse...\"",
        "text 7 1 3 \"Mouse detected...\"",
        "text 1 1 11 \"GLINTER.DAT not found! Exiting program....\"", "exit 0"},
       "Checking for VGA...."},
  };
  for (const Case& c : cases) {
    // The folder starts without GLINTER.DAT, which is all the last row needs to fail. None of the
    // scripts has an end line, as the program has to stop by itself.
    TempFolder folder;
    int status = -1;
    const std::string trace = RunGlinterHeadless(
        folder, std::string("glinter-replay 1\n") + c.script_head, status);
    EXPECT_EQ(status, 0) << c.name;
    EXPECT_EQ(Events(trace), c.events) << c.name;
    // Standard output follows the redirection; the console never does.
    EXPECT_EQ(FileText(folder, "stdout.txt"), c.stdout_text) << c.name;
    // Nothing after a failed check touches the files.
    EXPECT_FALSE(folder.Exists("GLINT2_1.CFG")) << c.name;
  }
}

TEST(StartUp, ADamagedResourceFileEndsWithAClearMessage) {
  TempFolder folder;
  folder.CopyResourceFile();
  auto bytes = folder.Read("GLINTER.DAT");
  // Makes sure a real file was copied before it is cut, so that the half left over is a damaged
  // file and not an empty one.
  ASSERT_GT(bytes.size(), 1000u);
  bytes.resize(bytes.size() / 2);
  folder.Write("GLINTER.DAT", bytes);
  int status = -1;
  const std::string trace =
      RunGlinterHeadless(folder, "glinter-replay 1\n", status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(
      trace.find("text 1 1 11 \"GLINTER.DAT is damaged! Exiting program....\""),
      std::string::npos)
      << trace;
  // The damage must be found while still in text mode, before graphics are switched on.
  EXPECT_EQ(trace.find("mode 13"), std::string::npos);
}

TEST(Replay, TheSameScriptGivesTheSameTrace) {
  // The start line fixes the calendar clock, so the traces do not depend on when the test runs.
  const std::string script =
      "glinter-replay 1\nstart 2026-12-15T21:30:00\n"
      "500 move 320 100\n600 press left\n650 release left\n"
      "3000 press left\n3100 release left\n9000 end\n";
  std::string traces[2];
  for (std::string& trace : traces) {
    // A new folder for each run keeps files written by the first from changing the second.
    TempFolder folder;
    folder.CopyResourceFile();
    int status = -1;
    trace = RunGlinterHeadless(folder, script, status);
    EXPECT_EQ(status, 0);
  }
  // Without this, two runs that traced nothing would pass as equal.
  EXPECT_FALSE(traces[0].empty());
  EXPECT_EQ(traces[0], traces[1]);
}

TEST(Replay, AMalformedScriptIsRefusedWithItsLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"glinter-replay 2\n", "line 1:"},
      {"glinter-replay 1\n100 press left\n50 release left\n", "line 3:"},
      {"glinter-replay 1\n100 jump\n", "line 2:"},
      {"glinter-replay 1\n100 key\n", "line 2:"},
      {"glinter-replay 1\n100 move 3\n", "line 2:"},
      {"glinter-replay 1\nstart 2026-13-01T00:00:00\n", "line 2:"},
      {"glinter-replay 1\n100 press left\nfm no\n", "line 3:"},
      {"glinter-replay 1\n100 end\n200 key 2\n", "line 3:"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    int status = -1;
    const std::string trace = RunGlinterHeadless(folder, c.script, status);
    // Status 2 sets a refused script apart from the failed start-up checks, which end with 0.
    EXPECT_EQ(status, 2) << c.script;
    EXPECT_TRUE(trace.empty()) << c.script;  // nothing ran
    EXPECT_NE(FileText(folder, "stderr.txt").find(c.message), std::string::npos)
        << c.script << FileText(folder, "stderr.txt");
  }
}

}  // namespace

namespace {

TEST(Close, ClosingTheWindowSavesTheSettingsAndEndsInTextMode) {
  TempFolder folder;
  folder.CopyResourceFile();
  // Settings put there beforehand, three bytes long; closing must write them back unchanged.
  folder.Write("GLINT2_1.CFG", {9, 2, 2});
  int status = -1;
  const std::string trace =
      RunGlinterHeadless(folder, "glinter-replay 1\n2000 close\n", status);
  EXPECT_EQ(status, 0);
  const std::vector<std::string> events = Events(trace);
  // Stops here if there are fewer than three events, since size() - 3 is unsigned and would wrap
  // to a huge index.
  ASSERT_GE(events.size(), 3u);
  // The order matters: settings saved first, then text mode, then the exit as the last event.
  EXPECT_EQ(events[events.size() - 3], "write GLINT2_1.CFG 3");
  EXPECT_EQ(events[events.size() - 2], "mode 3");
  EXPECT_EQ(events.back(), "exit 0");
  EXPECT_EQ(folder.Read("GLINT2_1.CFG"), (std::vector<uint8_t>{9, 2, 2}));
}

}  // namespace
