/*
 * Lets tests run the game two ways: in the test's own process, on a headless machine driven by a
 * replay script, or as the built program started through a shell. In process, the machine reports
 * to the test object, which keeps the trace in memory for later queries. The built program works
 * in a temporary folder and leaves its trace and output there as files.
 */
#include "support/test_machine.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "machine/core/dos_files.h"
#include "machine/core/program_end.h"
#include "machine/replay/session_config.h"

namespace testing_support {

TestMachine::TestMachine(const std::string& script_body, bool fm_card) {
  std::string error;
  // The header line is added here, so the body starts at the script's second line;
  // RunGlinterHeadless takes a whole script, header included.
  if (!pc::ParseReplayScript("glinter-replay 1\n" + script_body, script_,
                             error)) {
    throw std::runtime_error("bad test script: " + error);
  }
  backend_ = std::make_unique<pc::HeadlessBackend>(script_);
  pc::MachineConfig config = pc::MachineConfigFromScript(script_);
  // The argument can only take the card away: a script with "fm no" has none even when fm_card is
  // true.
  config.fm_card = config.fm_card && fm_card;
  machine_ = std::make_unique<pc::Machine>(config, backend_.get());
  machine_->SetTraceSink(this);
  machine_->SetAudioSink(&sound_);
  pc::InstallMachine(machine_.get());
}

// Uninstalls before the members are destroyed, so the installed pointer never outlives the
// machine.
TestMachine::~TestMachine() { pc::InstallMachine(nullptr); }

TestMachine::Ended TestMachine::Run(const std::function<void()>& body) {
  try {
    body();
    // As the program would at its next wait, so that a test finds on disk
    // what the body wrote.
    pc::CommitStagedFiles();
    return Ended::kReturned;
  } catch (const pc::ProgramEnd& end) {
    // The script's end is tested first, so it wins if both flags are set.
    if (end.by_script_end) return Ended::kScriptEnd;
    if (end.by_user) return Ended::kClosed;
    return Ended::kExit;
  }
}

void TestMachine::Event(int64_t t_ns, const char* text) {
  // Nanoseconds become milliseconds: 2500000000 is kept as 2500.0.
  trace_.push_back({static_cast<double>(t_ns) / 1e6, text});
}

std::vector<TraceLine> TestMachine::Events(const std::string& prefix) const {
  std::vector<TraceLine> out;
  for (const auto& line : trace_) {
    // An event shorter than the prefix does not match; an empty prefix matches every line.
    if (line.event.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
  }
  return out;
}

TempFolder::TempFolder() {
  previous_ = std::filesystem::current_path().string();
  char pattern[] = "/tmp/glinter-test-XXXXXX";
  // mkdtemp writes the final name over the X's, hence the writable array.
  const char* made = mkdtemp(pattern);
  if (!made) throw std::runtime_error("mkdtemp failed");
  path_ = made;
  std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
  // The process leaves the folder before it is removed.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // Read-only files and folders made by a test must not stop the cleanup.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::CopyResourceFile() const {
  std::filesystem::copy_file(GLINTER_DAT_PATH, path_ + "/GLINTER.DAT",
                             std::filesystem::copy_options::overwrite_existing);
}

void TempFolder::Write(const std::string& name,
                       const std::vector<uint8_t>& bytes) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> TempFolder::Read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  // A file that cannot be opened reads as empty.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool TempFolder::Exists(const std::string& name) const {
  return std::filesystem::exists(path_ + "/" + name);
}

std::string RunGlinterHeadless(const TempFolder& folder,
                               const std::string& script, int& status,
                               const std::string& extra_args) {
  const std::string script_path = folder.path() + "/test.replay";
  const std::string trace_path = folder.path() + "/test.trace";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // game starts.
  std::ofstream(script_path) << script;
  const std::string command = "cd '" + folder.path() + "' && '" +
                              GLINTER_BINARY + "' --headless --replay '" +
                              script_path + "' --trace '" + trace_path + "' " +
                              extra_args + " > stdout.txt 2> stderr.txt";
  const int raw = std::system(command.c_str());
  // An exit code of 3 gives 3; a shell that did not exit normally gives -1.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(trace_path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testing_support
