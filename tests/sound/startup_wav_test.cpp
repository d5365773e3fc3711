// The whole program, headless: the card's start-up lines and the --wav
// file, checked against the trace of the same run.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "audio_measure.h"
#include "support/test_machine.h"

namespace sound_test {
namespace {

using testing_support::TempFolder;

struct Line {
  double ms;
  std::string event;
};

std::vector<Line> ParseTrace(const std::string& text) {
  std::vector<Line> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    out.push_back({std::stod(line.substr(0, space)), line.substr(space + 1)});
  }
  return out;
}

bool Has(const std::vector<Line>& trace, const std::string& event) {
  for (const Line& l : trace) {
    if (l.event == event) return true;
  }
  return false;
}

// Start-up, a click, and the intro's tune; the run ends at 20 s.
std::string Script(const char* fm) {
  return std::string("glinter-replay 1\nstart 2026-12-15T21:30:00\nfm ") + fm +
         "\n3000 move 320 100\n3000 press left\n3100 release left\n20000 end\n";
}

TEST(StartupWav, CardLinesAndTheTuneAsTheTraceSaysIt) {
  struct Case {
    const char* fm;
    const char* line;
  };
  const Case cases[] = {
      {"yes", "text 13 1 3 \"Found it...\""},
      {"no", "text 13 1 3 \"SB/ADLIB not found, sound options limited....\""},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.CopyResourceFile();
    int status = -1;
    const std::vector<Line> trace =
        ParseTrace(testing_support::RunGlinterHeadless(
            folder, Script(c.fm), status, "--wav sound.wav"));
    EXPECT_EQ(status, 0) << c.fm;
    EXPECT_TRUE(Has(trace, "text 11 1 9 \"Checking for SB/ADLIB card....\""))
        << c.fm;
    EXPECT_TRUE(Has(trace, c.line)) << c.fm;

    int rate = 0;
    const std::vector<int16_t> s = ReadWav(folder.path() + "/sound.wav", rate);
    EXPECT_EQ(rate, 48000);
    ASSERT_EQ(s.size(), 20u * 48000) << c.fm;

    // Every speaker tone that the trace shows sounds at its pitch and
    // between its own on and off.
    int tones = 0;
    for (size_t i = 0; i < trace.size(); ++i) {
      int hz = 0;
      if (std::sscanf(trace[i].event.c_str(), "tone %d", &hz) != 1) continue;
      double off_ms = 20000;
      for (size_t j = i + 1; j < trace.size(); ++j) {
        if (trace[j].event.rfind("tone", 0) == 0) {
          off_ms = trace[j].ms;
          break;
        }
      }
      const int64_t on = SampleAtMs(trace[i].ms), off = SampleAtMs(off_ms);
      EXPECT_NEAR(AsDouble(FirstAtLeast(s, on - 100, 2000)), AsDouble(on), 1)
          << "tone at " << trace[i].ms;
      if (off - on > SampleAtMs(60)) {
        EXPECT_NEAR(MeasurePitch(s, on + SampleAtMs(10), off - SampleAtMs(10)),
                    hz, hz * 0.005)
            << "tone at " << trace[i].ms;
      }
      ++tones;
    }
    // Every FM key-on sounds at the F-number written before it (block 4,
    // multiplier 1/2).
    int notes = 0, fnumber_low = -1;
    for (size_t i = 0; i < trace.size(); ++i) {
      unsigned reg = 0, value = 0;
      if (std::sscanf(trace[i].event.c_str(), "opl %x %x", &reg, &value) != 2) {
        continue;
      }
      if (reg == 0xA0) fnumber_low = static_cast<int>(value);
      if (reg != 0xB0 || value != 0x31 || fnumber_low < 0) continue;
      const double want = (256 + fnumber_low) * 49716.0 / 65536.0 * 0.5;
      const int64_t on = SampleAtMs(trace[i].ms);
      EXPECT_NEAR(
          MeasurePitch(s, on + SampleAtMs(10), on + SampleAtMs(100), 50, 1000),
          want, want * 0.01)
          << "key-on at " << trace[i].ms;
      ++notes;
    }
    // Which voice plays the tune depends on the card alone.
    if (std::string(c.fm) == "yes") {
      EXPECT_EQ(tones, 0);
      EXPECT_GT(notes, 0);
    } else {
      EXPECT_GT(tones, 0);
      EXPECT_EQ(notes, 0);
      EXPECT_FALSE(Has(trace, "opl 04 60"));
    }
    // Nothing sounds before the first tone or note: the card's set-up is
    // silent.
    double first_sound_ms = 20000;
    for (const Line& l : trace) {
      if (l.event.rfind("tone", 0) == 0 || l.event == "opl B0 31") {
        first_sound_ms = l.ms;
        break;
      }
    }
    EXPECT_EQ(Peak(s, 0, SampleAtMs(first_sound_ms) - 40), 0) << c.fm;
  }
}

TEST(StartupWav, UnwritableWavFileIsReported) {
  TempFolder folder;
  folder.CopyResourceFile();
  int status = -1;
  testing_support::RunGlinterHeadless(folder, Script("yes"), status,
                                      "--wav /nonexistent-folder/sound.wav");
  EXPECT_NE(status, 0);
  const std::vector<uint8_t> err = folder.Read("stderr.txt");
  EXPECT_NE(std::string(err.begin(), err.end()).find("sound.wav"),
            std::string::npos);
}

}  // namespace
}  // namespace sound_test
