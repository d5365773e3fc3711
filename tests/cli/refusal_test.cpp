// The program refuses what it cannot honour before anything runs, and
// reports an output that fails at the end by name, reason and status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/headless_run.h"
#include "cli/output_check.h"
#include "cli/script_file.h"
#include "support/other_user.h"
#include "support/test_machine.h"
#include "window/xvfb_display.h"

namespace {

using testing_support::TempFolder;
using window_testing::Child;

// Reads the whole file in binary, so NUL bytes and line ends come back unchanged. A file that
// cannot be opened yields an empty string, the same as an empty file; callers cannot tell the two
// apart.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every name in `folder` with the contents of the regular files.
std::map<std::string, std::string> Listing(const std::string& folder) {
  // Keys are bare file names, so two entries with the same name in different subfolders would
  // share one slot; the fixtures must keep their names distinct.
  std::map<std::string, std::string> files;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // These two hold the child's own output and are examined separately, so they must not count as
    // a change to the folder.
    if (name == "stdout.txt" || name == "stderr.txt") continue;
    // The symlink test is needed because is_regular_file() follows links. Folders, links and FIFOs
    // are recorded by name alone; opening a FIFO that has no writer would block the test.
    files[name] = entry.is_regular_file() && !entry.is_symlink()
                      ? ReadText(entry.path().string())
                      : "";
  }
  return files;
}

// Runs the built program in `folder` with `args`; returns its status.
int RunProgram(const TempFolder& folder, std::vector<std::string> args) {
  // The list is taken by value, so putting the program's path in front leaves the caller's
  // arguments as they were.
  args.insert(args.begin(), GLINTER_BINARY);
  // SDL's dummy drivers let the program start on a machine without a display or a sound device,
  // which matters for the cases that do not pass --headless.
  Child glinter(folder.path(), args,
                {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  return glinter.Wait(60000);
}

void WriteText(const TempFolder& folder, const std::string& name,
               const std::string& text) {
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the file
  // is complete before the next step looks at it.
  std::ofstream(folder.path() + "/" + name, std::ios::binary) << text;
}

// The smallest script used here as valid input: the header line, then an end at 100 ms. Cases
// about bad outputs use it so that the script cannot be the reason for the refusal.
const std::string kGoodScript = "glinter-replay 1\n100 end\n";

// One command line and the complaint it must cause. The name becomes part of the test's name, and
// the message is matched as a substring, so a case may leave out whatever varies.
struct Refusal {
  const char* name;
  std::vector<std::string> args;
  const char* message;      // a piece of the one line on standard error
  bool needs_root = false;  // a link made by another user: root makes it
};

class RefusedBeforeAnythingRuns : public testing::TestWithParam<Refusal> {};

// Each case gets a new folder holding the fixtures of all the cases, runs the real program once,
// and compares the folder before and after. Changing a fixture can therefore affect cases other
// than the one it was made for.
TEST_P(RefusedBeforeAnythingRuns, OneLineStatusTwoNothingWritten) {
  const Refusal& c = GetParam();
  if (c.needs_root && geteuid() != 0) GTEST_SKIP() << "needs root";
  TempFolder folder;
  folder.CopyResourceFile();
  WriteText(folder, "good.replay", kGoodScript);
  // The game's own files, the window's settings and outputs already made.
  WriteText(folder, "GLINTER.NHS", std::string(114, 'n'));
  WriteText(folder, "my.conf", "volume = 50\n");
  WriteText(folder, "old.png", "an earlier picture");
  WriteText(folder, "ro.replay", "an earlier recording");
  // RecordOverAReadOnlyFile names this file. Its expected message stops after the colon that
  // follows the name, so the test does not fix which reason is given.
  chmod((folder.path() + "/ro.replay").c_str(), 0444);
  const std::string at = folder.path() + "/";
  // Link targets are relative and resolve from the link's own folder. Setup is asserted because
  // without the link a case would be testing an ordinary new file name instead.
  ASSERT_EQ(symlink("GLINTER.NHS", (at + "nhs.link").c_str()), 0);
  ASSERT_EQ(symlink("missing", (at + "nowhere.link").c_str()), 0);
  WriteText(folder, "theirs.target", "not the player's to lose");
  ASSERT_EQ(symlink("theirs.target", (at + "theirs.link").c_str()), 0);
  // Only root may give a file away, so other users keep the link as their own and the case that
  // needs it is skipped for them. lchown changes the link itself, whereas chown would follow it
  // and change theirs.target.
  if (geteuid() == 0) {
    ASSERT_EQ(lchown((at + "theirs.link").c_str(), testing_support::kNobody,
                     testing_support::kNogroup),
              0);
  }
  // The explicit length keeps the embedded NUL, where a plain literal would stop at it. The 28
  // characters are 17 for the header line with its newline and 11 for the second line, up to and
  // including the 3.
  WriteText(folder, "nul.replay",
            std::string("glinter-replay 1\n10 key 2\0 3\n", 28));
  WriteText(folder, "far.replay", "glinter-replay 1\n10000000000000 end\n");
  // Read as a floating-point number this would be 1000 ms, well within range, so the refusal has
  // to come from the notation and not from the size.
  WriteText(folder, "exp.replay", "glinter-replay 1\n1e3 end\n");
  // Comparisons with NaN are false, so a parser that only asked whether the time is below zero or
  // above a limit would let it through.
  WriteText(folder, "nan.replay", "glinter-replay 1\nnan end\n");
  WriteText(folder, "huge.replay", kGoodScript);
  // Growing the file pads it with zero bytes to one byte over the limit. Those bytes are NULs too,
  // so the ScriptTooLarge case also shows that the size is reported ahead of the content. That
  // case spells the limit out as 16777216.
  std::filesystem::resize_file(folder.path() + "/huge.replay",
                               cli::kMaxScriptBytes + 1);
  // Nobody opens the other end, so a plain blocking open, for reading or for writing, would hang.
  // The program has to refuse it as a script and as an output without waiting.
  ASSERT_EQ(mkfifo((folder.path() + "/fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(folder.path() + "/sub");
  // Taken after the last fixture is made and before the program starts, so any difference later is
  // the program's doing.
  const std::map<std::string, std::string> before = Listing(folder.path());

  EXPECT_EQ(RunProgram(folder, c.args), 2);
  const std::string err = ReadText(folder.path() + "/stderr.txt");
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test. It also rejects empty output, which the next check alone would accept: find() gives
  // npos, and size() - 1 wraps round to the same value.
  EXPECT_EQ(err.rfind("glinter: ", 0), 0u) << err;
  // The first newline must be the last character, so exactly one complete line was printed.
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  EXPECT_NE(err.find(c.message), std::string::npos) << err;
  // A run that gets going prints its VGA line to standard output, as the disk-full test below
  // expects; nothing here means the refusal came before that.
  EXPECT_EQ(ReadText(folder.path() + "/stdout.txt"), "");
  // Compares names and contents, so a created, deleted, truncated or overwritten file fails the
  // test, including an output that was opened and then left empty.
  EXPECT_EQ(Listing(folder.path()), before);
}

// Puts the extra options after a valid headless replay, so that in most cases the extras are the
// only thing to object to. Cases about the script itself pass no extras and name another script.
std::vector<std::string> Headless(std::vector<std::string> more,
                                  const std::string& script = "good.replay") {
  std::vector<std::string> args{"--headless", "--replay", script};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Several cases differ from a neighbour in one respect. 1e300 is finite but far too large, while
// 1000000000001 is just one above a million million. Paths such as ./GLINTER.NHS, nhs.link and
// sub/../GLINTER.DAT reach a protected file by another spelling, so comparing the text of names is
// not enough. In LaterSnapshotBad the first snapshot, a.png, is acceptable, and the folder
// comparison then proves it was not left behind when the second was refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedBeforeAnythingRuns,
    testing::Values(
        Refusal{"SnapshotNan", Headless({"--snapshot", "nan:x.png"}),
                "--snapshot takes MS:FILE.png"},
        Refusal{"SnapshotInf", Headless({"--snapshot", "inf:x.png"}),
                "--snapshot takes MS:FILE.png"},
        Refusal{"SnapshotHuge", Headless({"--snapshot", "1e300:x.png"}),
                "--snapshot takes MS:FILE.png"},
        Refusal{"SnapshotPastTheLimit",
                Headless({"--snapshot", "1000000000001:x.png"}),
                "--snapshot takes MS:FILE.png"},
        Refusal{"SnapshotNegative", Headless({"--snapshot", "-1:x.png"}),
                "--snapshot takes MS:FILE.png"},
        Refusal{"SnapshotWithoutFile", Headless({"--snapshot", "5:"}),
                "--snapshot takes MS:FILE.png"},
        Refusal{"UnknownOption", {"--fast"}, "unknown option --fast"},
        Refusal{"MissingValue", Headless({"--trace"}), "--trace needs a value"},
        Refusal{"EmptyValue", Headless({"--wav", ""}), "--wav needs a value"},
        Refusal{"HeadlessWithoutScript", {"--headless"}, "needs --replay"},
        Refusal{"ScriptIsADevice", Headless({}, "/dev/zero"),
                "'/dev/zero': not a regular file"},
        Refusal{"ScriptIsAFolder", Headless({}, "sub"),
                "'sub': not a regular file"},
        Refusal{"ScriptIsAFifo", Headless({}, "fifo"),
                "'fifo': not a regular file"},
        Refusal{"ScriptTooLarge", Headless({}, "huge.replay"),
                "larger than 16777216 bytes"},
        Refusal{"ScriptMissing", Headless({}, "none.replay"),
                "'none.replay': No such file or directory"},
        Refusal{"ScriptWithNul", Headless({}, "nul.replay"),
                "'nul.replay': line 2: NUL byte"},
        Refusal{"ScriptTimePastTheLimit", Headless({}, "far.replay"),
                "'far.replay': line 2: expected a time in ms"},
        Refusal{"ScriptTimeNan", Headless({}, "nan.replay"),
                "'nan.replay': line 2: expected a time in ms"},
        Refusal{"ScriptTimeWithExponent", Headless({}, "exp.replay"),
                "'exp.replay': line 2: expected a time in ms"},
        Refusal{"WindowReplayChecksTheScriptToo",
                {"--replay", "nul.replay"},
                "line 2: NUL byte"},
        Refusal{"TraceInMissingFolder", Headless({"--trace", "no/t.txt"}),
                "cannot create 'no/t.txt'"},
        Refusal{"TraceIsAFolder", Headless({"--trace", "sub"}),
                "cannot create 'sub': Is a directory"},
        Refusal{"WavToFifoNobodyReads", Headless({"--wav", "fifo"}),
                "cannot create 'fifo'"},
        Refusal{"SnapshotInMissingFolder",
                Headless({"--snapshot", "5:no/x.png"}),
                "cannot create 'no/x.png'"},
        Refusal{"LaterSnapshotBad",
                Headless({"--snapshot", "5:a.png", "--snapshot", "6:no/b.png"}),
                "cannot create 'no/b.png'"},
        Refusal{"RecordInMissingFolder",
                {"--record", "no/r.replay"},
                "cannot create 'no/r.replay'"},
        Refusal{"RecordOverADevice",
                {"--record", "/dev/null"},
                "'/dev/null': not a regular file"},
        // Outputs over the game's own files, the input and each other.
        Refusal{"TraceOverTheTable", Headless({"--trace", "GLINTER.NHS"}),
                "cannot create 'GLINTER.NHS': it is the game's high-score "
                "table"},
        Refusal{"RecordOverTheTable",
                {"--record", "./GLINTER.NHS"},
                "it is the game's high-score table"},
        Refusal{"TraceThroughALinkToTheTable",
                Headless({"--trace", "nhs.link"}),
                "it is the game's high-score table"},
        Refusal{"WavOverThePictures", Headless({"--wav", "sub/../GLINTER.DAT"}),
                "it is the game's pictures"},
        Refusal{"SnapshotOverSettingsNotYetMade",
                Headless({"--snapshot", "5:GLINT2_1.CFG"}),
                "it is the game's settings"},
        Refusal{"TraceOverTheSecondTableNotYetMade",
                Headless({"--trace", "GLINTER.PHS"}),
                "it is the game's second high-score table"},
        Refusal{"TraceOverThePrinter", Headless({"--trace", "GLINTER.PRN"}),
                "it is the game's printer file"},
        Refusal{"TraceOverTheScript", Headless({"--trace", "good.replay"}),
                "it is the replay script this run reads"},
        Refusal{"TraceOverTheWindowSettings",
                Headless({"--config", "my.conf", "--trace", "my.conf"}),
                "it is the window's settings file"},
        Refusal{"TwoOutputsOneFile",
                Headless({"--trace", "out.txt", "--wav", "out.txt"}),
                "cannot create 'out.txt': --trace writes it too"},
        Refusal{"TwoSnapshotsOneFile",
                Headless({"--snapshot", "5:a.png", "--snapshot", "9:a.png"}),
                "cannot create 'a.png': --snapshot writes it too"},
        // Outputs over a file the run was not asked to replace.
        Refusal{"SnapshotOverAnExistingFile",
                Headless({"--snapshot", "5:old.png"}),
                "cannot create 'old.png': it already exists"},
        Refusal{"SnapshotOverADevice", Headless({"--snapshot", "5:/dev/null"}),
                "cannot create '/dev/null': it already exists"},
        Refusal{"SnapshotThroughALinkToNothing",
                Headless({"--snapshot", "5:nowhere.link"}),
                "it already exists"},
        Refusal{"TraceThroughALinkToNothing",
                Headless({"--trace", "nowhere.link"}),
                "cannot create 'nowhere.link': it is a link to nothing"},
        Refusal{"TraceThroughAnotherUsersLink",
                Headless({"--trace", "theirs.link"}),
                "cannot create 'theirs.link': it is a link made by another "
                "user",
                true},
        Refusal{"RecordOverAReadOnlyFile",
                {"--record", "ro.replay"},
                "cannot create 'ro.replay': "}),
    [](const testing::TestParamInfo<Refusal>& info) {
      // Without this the cases would be numbered. GoogleTest requires these names to be unique and
      // free of spaces and punctuation.
      return std::string(info.param.name);
    });

// An output the disk refuses at the end: reported by name and reason,
// status 3; the run itself went through.
TEST(OutputFailsAtTheEnd, DiskFullIsReportedWithStatusThree) {
  // This Linux device opens normally but fails every write for lack of space, so the checks before
  // the run pass and the error appears only when the output is written.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::vector<std::vector<std::string>> cases = {
      {"--trace", "/dev/full"},
      {"--wav", "/dev/full"},
  };
  for (const auto& extra : cases) {
    SCOPED_TRACE(extra[0]);
    TempFolder folder;
    WriteText(folder, "good.replay", kGoodScript);
    EXPECT_EQ(RunProgram(folder, Headless(extra)), cli::kExitOutputFailed);
    // The whole text is compared, so the failure must be reported once and with nothing else
    // beside it.
    EXPECT_EQ(ReadText(folder.path() + "/stderr.txt"),
              "glinter: cannot write '/dev/full': No space left on device\n");
    // Shows that the program got past its checks and started, unlike the refusals above, which
    // leave standard output empty.
    EXPECT_EQ(ReadText(folder.path() + "/stdout.txt"), "Checking for VGA....");
  }
}

// A folder that was fine when checked and is gone when the run ends.
TEST(OutputFailsAtTheEnd, FolderGoneMeanwhileIsReported) {
  // Calls the check and the run directly instead of starting the program, because the folder has
  // to vanish between the two steps.
  TempFolder folder;
  std::filesystem::create_directory(folder.path() + "/out");
  cli::CommandLine cl;
  cl.headless = true;
  cl.wav_path = folder.path() + "/out/run.wav";
  // Time 0 falls before the script's end at 100 ms, so the snapshot comes due during the run.
  cl.snapshots.push_back({0, folder.path() + "/out/shot.png"});
  std::string error;
  ASSERT_TRUE(cli::CheckOutputFiles(cl, "", error)) << error;
  // The check must not leave trial files behind. The removal that follows depends on this too,
  // since remove() throws on a folder that is not empty.
  ASSERT_TRUE(std::filesystem::is_empty(folder.path() + "/out"));
  std::filesystem::remove(folder.path() + "/out");

  pc::ReplayScript script;
  ASSERT_TRUE(pc::ParseReplayScript(kGoodScript, script, error)) << error;
  // Capturing starts just before the run and ends before the expectations, so the text holds only
  // what RunHeadless printed.
  testing::internal::CaptureStderr();
  const int status = cli::RunHeadless(cl, script);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, cli::kExitOutputFailed);
  // Both failures must be listed, the WAV first and then the snapshot: one lost output does not
  // keep the other from being attempted and reported.
  EXPECT_EQ(err, "glinter: cannot write '" + cl.wav_path +
                     "': No such file or directory\n"
                     "glinter: cannot write '" +
                     cl.snapshots[0].path + "': No such file or directory\n");
}

// The check leaves an existing output as it was until the run writes it.
TEST(OutputCheck, LeavesExistingFilesAndCreatesNothing) {
  TempFolder folder;
  WriteText(folder, "old.trace", "keep me");
  cli::CommandLine cl;
  // These names are relative and resolve against the working directory, while the expectations
  // look in folder.path(). The test relies on both being the same place.
  cl.trace_path = "old.trace";
  cl.wav_path = "new.wav";
  cl.record_path = "new.replay";
  std::string error;
  ASSERT_TRUE(cli::CheckOutputFiles(cl, "", error)) << error;
  EXPECT_EQ(ReadText(folder.path() + "/old.trace"), "keep me");
  EXPECT_FALSE(folder.Exists("new.wav"));
  EXPECT_FALSE(folder.Exists("new.replay"));
}

}  // namespace

namespace {

// Naming an existing file with --trace or --wav asks for it to be written
// over; a device takes both outputs as it is.
TEST(OutputsAskedToReplace, TraceAndWavWriteOverWhatTheyName) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* file;    // the output that was there before, or null
    const char* starts;  // how it starts after the run
  };
  // The earlier text begins with "an", so finding "0.000 " or "RIFF" at the front proves it was
  // replaced and not appended to. Naming /dev/null twice is accepted, although two outputs sharing
  // an ordinary file are refused in the cases above.
  const Case cases[] = {
      {"an earlier trace", {"--trace", "old.out"}, "old.out", "0.000 "},
      {"an earlier WAV", {"--wav", "old.out"}, "old.out", "RIFF"},
      {"both to the null device",
       {"--trace", "/dev/null", "--wav", "/dev/null"},
       nullptr,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.CopyResourceFile();
    WriteText(folder, "good.replay", kGoodScript);
    WriteText(folder, "old.out", "an earlier run's output");
    EXPECT_EQ(RunProgram(folder, Headless(c.args)), 0)
        << ReadText(folder.path() + "/stderr.txt");
    EXPECT_EQ(ReadText(folder.path() + "/stderr.txt"), "");
    // The device case has no file to inspect, and its null pointers must not reach the string
    // operations below.
    if (c.file) {
      EXPECT_EQ(ReadText(folder.path() + "/" + c.file).rfind(c.starts, 0), 0u);
    }
  }
}

}  // namespace
