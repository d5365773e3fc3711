/*
 * Plays the game from its picture alone. LoadArt draws each lit pad, status word and prompt once
 * and keeps the pixels; Look compares a frame with these references, so ArtReady must have
 * returned true before it is used. On each idle call of the machine, OnIdle turns changes between
 * two looks into turns, steps and observed colours, and queues clicks or keys in reply. Answer
 * asks the plan for one move at a time. The Expected functions draw reference areas for tests, and
 * FrameWatch applies Look to the traced frames.
 */
#include "game_bot.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "gfx/pcx.h"
#include "gfx/screen_layout.h"
#include "gfx/screen_pictures.h"
#include "gfx/tiles.h"
#include "gfx/widgets.h"
#include "machine/core/keyboard.h"
#include "machine/core/machine_facts.h"
#include "machine/core/video.h"
#include "platform/resources.h"

namespace game_test {

using testing_support::TempFolder;
using testing_support::TestMachine;

namespace {

struct References {
  Pixels lit[4];
  Pixels status[3];
  std::vector<std::pair<Prompt, Pixels>> prompts;
};

References& Refs() {
  static References refs;
  return refs;
}

// A missing file, one shorter than the sum of the block sizes, or a sum of zero counts as art not
// built. The pixels are copied into Refs(), so they outlive the machine that drew them.
bool LoadArt() {
  if (!std::filesystem::exists(GLINTER_DAT_PATH)) return false;
  int total = 0;
  for (int size : kResourceBlockSizes) total += size;
  if (total == 0 || std::filesystem::file_size(GLINTER_DAT_PATH) <
                        static_cast<uintmax_t>(total)) {
    return false;
  }
  TempFolder folder;
  folder.CopyResourceFile();
  TestMachine m;
  if (m.Run([] { LoadResources(); }) != TestMachine::Ended::kReturned ||
      MainScreen.size == 0 || BlueOn.size == 0) {
    return false;
  }
  References& refs = Refs();
  // Index i stands for colour code i + 2, so this order must match the pad columns and PadArea.
  const ImageData* lit[4] = {&BlueOn, &RedOn, &YellowOn, &GreenOn};
  for (int i = 0; i < 4; ++i) {
    refs.lit[i] = DrawAndCut(
        [&] {
          DisplayPCX(*lit[i], layout::kPadColumns[i], layout::kGamePadTop);
        },
        PadArea(i + 2));
  }
  for (int s = 1; s <= 3; ++s) {
    refs.status[s - 1] = DrawAndCut([&] { DisplayStatus(s); }, kStatusArea);
  }
  const std::pair<Prompt, const ImageData*> prompts[] = {
      {Prompt::kPlayer1, &PlayerPrompt1}, {Prompt::kPlayer2, &PlayerPrompt2},
      {Prompt::kQuit, &QuitPrompt},       {Prompt::kGameOver, &GameOver},
      {Prompt::kName1, &PlayerHS1},       {Prompt::kName2, &PlayerHS2}};
  for (const auto& [kind, picture] : prompts) {
    refs.prompts.emplace_back(
        kind, DrawAndCut([&] { DisplayPrompt(*picture); }, kPromptArea));
  }
  return true;
}

// Demands equality of every pixel in the rectangle, so a half-drawn picture does not match.
bool SameAt(const uint8_t* frame, Rect r, const Pixels& expected) {
  for (int y = 0; y < r.h; ++y) {
    if (std::memcmp(frame + (r.y + y) * pc::kScreenWidth + r.x,
                    expected.data() + y * r.w, static_cast<size_t>(r.w)) != 0) {
      return false;
    }
  }
  return true;
}

// Steps to the next code and wraps within 2..5: 2 gives 3, and 5 gives 4 % 4 + 2 = 2.
int OtherColour(int colour) { return (colour - 2 + 1) % 4 + 2; }

// Scan codes run on along a keyboard row, so N, sixth in the third row, is 44 + 5 = 49. Only
// capitals and the space are known; other characters give 0.
int LetterScan(char c) {
  static const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int first[] = {16, 30, 44};
  if (c == ' ') return 57;
  for (int r = 0; r < 3; ++r) {
    if (const char* at = std::strchr(rows[r], c)) {
      return first[r] + static_cast<int>(at - rows[r]);
    }
  }
  return 0;
}

}  // namespace

Pixels Cut(const uint8_t* frame, Rect r) {
  Pixels out;
  out.reserve(static_cast<size_t>(r.w * r.h));
  for (int y = 0; y < r.h; ++y) {
    const uint8_t* row = frame + (r.y + y) * pc::kScreenWidth + r.x;
    out.insert(out.end(), row, row + r.w);
  }
  return out;
}

Pixels DrawAndCut(const std::function<void()>& draw, Rect r) {
  uint8_t* frame = pc::VideoMemory();
  const std::vector<uint8_t> saved(frame, frame + pc::kFrameBytes);
  std::memset(frame, 0, pc::kFrameBytes);
  draw();
  Pixels out = Cut(frame, r);
  std::memcpy(frame, saved.data(), saved.size());
  return out;
}

// The static runs LoadArt on the first call only, so a failure is remembered as well.
bool ArtReady() {
  static const bool ready = LoadArt();
  return ready;
}

Rect ScoreArea(int player) {
  // Seven places: five digits and the two fixed zeros.
  return {layout::kScoreFirstLeft, layout::kScoreTops[player - 1],
          6 * layout::kScorePitch + layout::kScoreDigitSide,
          layout::kScoreDigitSide};
}

Rect PadArea(int colour) {
  return {layout::kPadColumns[colour - 2], layout::kGamePadTop,
          layout::kPadSide, layout::kPadSide};
}

View Look(const uint8_t* frame) {
  const References& refs = Refs();
  View view;
  for (int s = 0; s < 3; ++s) {
    if (SameAt(frame, kStatusArea, refs.status[s])) view.status = s + 1;
  }
  for (int c = 2; c <= 5; ++c) {
    if (SameAt(frame, PadArea(c), refs.lit[c - 2])) view.lit = c;
  }
  for (const auto& [kind, pixels] : refs.prompts) {
    if (SameAt(frame, kPromptArea, pixels)) view.prompt = kind;
  }
  return view;
}

Pixels ExpectedScore(unsigned points, int player) {
  return DrawAndCut(
      [&] {
        // The panel comes first because the digits are compared together with the background
        // around them.
        DisplayPanel(MainScreen);
        if (points > 0) DisplayScore(points, player);
      },
      ScoreArea(player));
}

Pixels ExpectedRun(int run) {
  return DrawAndCut(
      [&] {
        DisplayPanel(MainScreen);
        DisplayRun(run);
      },
      kRunArea);
}

Pixels ExpectedRound(int round) {
  return DrawAndCut(
      [&] {
        DisplayPanel(MainScreen);
        DisplayRound(round);
      },
      kRoundArea);
}

Pixels ExpectedPlayer(int player) {
  return DrawAndCut(
      [&] {
        DisplayPanel(MainScreen);
        DisplayPlayerMain(player);
      },
      kPlayerArea);
}

Plan MissAtStep(int miss_step) { return MissAtStepByTurn({miss_step}); }

// Turns past the end of the list use its last entry: with {3, 1}, turn 5 takes index min(4, 1) =
// 1. The list must not be empty, or size() - 1 wraps around.
Plan MissAtStepByTurn(std::vector<int> miss_steps) {
  return [miss_steps](const Moment& m) {
    const size_t i =
        std::min(static_cast<size_t>(m.turn - 1), miss_steps.size() - 1);
    return m.step == miss_steps[i] && m.position == 1 ? Move::kWrong
                                                      : Move::kRight;
  };
}

Bot::Bot(TestMachine& m, Plan plan, BotOptions options)
    : plan_(std::move(plan)), options_(std::move(options)) {
  // The observer holds this and the machine by reference, so the bot must stay alive and in place
  // while the machine can still go idle.
  m.backend().SetIdleObserver(
      [this, &machine = m.machine()](int64_t now) { OnIdle(machine, now); });
}

void Bot::Give(pc::Machine& machine, const pc::InputEvent& event) {
  machine.QueueInput(event);
  inputs_.push_back(event);
}

void Bot::Key(pc::Machine& machine, int64_t t_ns, int scan, int character) {
  // A negative character means the plain one for this scan; callers pass their own for Shift and
  // the keypad.
  if (character < 0) character = pc::UsLayoutCharacter(scan, false);
  Give(machine, {pc::InputEvent::Kind::kKey, t_ns, scan, character});
}

void Bot::Click(pc::Machine& machine, int64_t t_ns) {
  Give(machine, {pc::InputEvent::Kind::kPress, t_ns, 1, 0});
  Give(machine, {pc::InputEvent::Kind::kRelease, t_ns + 100000000, 1, 0});
}

void Bot::OnIdle(pc::Machine& machine, int64_t now) {
  const View view = Look(machine.frame());
  const int64_t reaction = int64_t{options_.reaction_ms} * 1000000;

  // Acting only on a change gives each appearance of a prompt one reply, however many idle calls
  // see it.
  if (view.prompt != last_prompt_) {
    last_prompt_ = view.prompt;
    if (view.prompt != Prompt::kNone) prompts_.push_back(view.prompt);
    switch (view.prompt) {
      case Prompt::kPlayer1:
      case Prompt::kPlayer2:
        ++turn_;
        player_ = view.prompt == Prompt::kPlayer1 ? 1 : 2;
        step_ = 0;
        playbacks_.emplace_back();
        Click(machine, now + reaction);
        break;
      case Prompt::kGameOver:
        Click(machine, now + reaction);
        break;
      case Prompt::kQuit:
        // 49 is the scan of N. The position stays as it was, so the same colour is asked again,
        // with a higher attempt number by which the plan can choose another move.
        if (quit_answer_ == 49) {
          // Keys other than Y and N must change nothing on the prompt.
          Key(machine, now + reaction, 1);
          Key(machine, now + reaction + 50000000, 2);
          ++attempt_;
          ++refused_quits_;
        }
        Key(machine, now + reaction + 100000000, quit_answer_);
        break;
      case Prompt::kName1:
      case Prompt::kName2: {
        const std::string& name =
            options_.names[view.prompt == Prompt::kName1 ? 0 : 1];
        // Letters follow 60 ms apart and Enter (28) closes the name: with a 200 ms reaction, ADA
        // is typed at 200, 260 and 320 ms and Enter comes at 380.
        int64_t t = now + reaction;
        for (char c : name) {
          Key(machine, t, LetterScan(c));
          t += 60000000;
        }
        Key(machine, t, 28);
        break;
      }
      case Prompt::kNone:
        break;
    }
  }

  // The change to Wait marks a new step, so all that belongs to the last one is cleared before any
  // colour is noted.
  if (view.status == 2 && last_status_ != 2) {
    ++step_;
    observed_.clear();
    position_ = 0;
    attempt_ = 1;
    step_over_ = false;
    typed_in_playback_ = false;
  }
  // A pad that stays lit counts once. A repeated colour counts again because the dark gap between
  // flashes sets last_lit_ back to 0.
  if (view.status == 2 && view.lit != 0 && view.lit != last_lit_) {
    observed_.push_back(view.lit);
    if (options_.type_during_playback && !typed_in_playback_) {
      // A key the first answer must not take: a wrong colour for it.
      Key(machine, now + 1000000, OtherColour(view.lit));
      typed_in_playback_ = true;
    }
  }
  if (view.status == 3 && last_status_ != 3 && !playbacks_.empty()) {
    // Each step overwrites the turn's entry, which ends up holding the last playback completed in
    // that turn.
    playbacks_.back() = observed_;
  }
  last_lit_ = view.lit;
  last_status_ = view.status;

  // One answer at a time: the next waits until the earlier key has left both the queue and the
  // keyboard buffer and the pads are dark. After a miss or a quit, step_over_ holds further
  // answers back until the next Wait.
  if (view.status == 3 && view.prompt == Prompt::kNone && view.lit == 0 &&
      !step_over_ && position_ < static_cast<int>(observed_.size()) &&
      machine.keyboard_buffer_count() == 0 &&
      machine.NextQueuedInputNs() == INT64_MAX) {
    Answer(machine, now + reaction);
  }
}

void Bot::Answer(pc::Machine& machine, int64_t t) {
  const int due = observed_[static_cast<size_t>(position_)];
  const Moment moment{turn_, player_, step_, position_ + 1, attempt_, due};
  switch (plan_(moment)) {
    case Move::kRight:
      // The colour code serves directly as the scan code: 2..5 are the number keys 1 to 4.
      Key(machine, t, due);
      break;
    case Move::kShiftRight:
      Key(machine, t, due, pc::UsLayoutCharacter(due, true));
      if (due == 2) ++shifted_blue_;
      break;
    case Move::kKeypadThenRight:
      Key(machine, t, 79, '1');  // keypad 1 (End) with Num Lock on
      Key(machine, t + 50000000, due);
      break;
    case Move::kWrong:
      Key(machine, t, OtherColour(due));
      step_over_ = true;
      return;
    case Move::kQuitYes:
      // Only Esc is sent now; OnIdle gives the stored answer (21 is Y) when it sees the quit
      // prompt.
      quit_answer_ = 21;
      Key(machine, t, 1);
      step_over_ = true;
      return;
    case Move::kQuitNo:
      quit_answer_ = 49;
      Key(machine, t, 1);
      return;
  }
  // Only moves that end in the due key get here; a miss or either quit returns earlier and scores
  // nothing. The point is counted when the key is queued.
  ++position_;
  ++points_[player_ - 1];
}

FrameWatch::FrameWatch(TestMachine& m) : m_(m) {
  m.machine().SetTraceSink(this);
}

void FrameWatch::Event(int64_t t_ns, const char* text) {
  // This object has taken the machine's place for the trace sink, so without the forwarding the
  // test machine's own event list would miss these lines.
  m_.Event(t_ns, text);
  if (std::strncmp(text, "frame ", 6) == 0) {
    shown_.push_back(
        {static_cast<double>(t_ns) / 1e6, Look(m_.machine().frame())});
  }
}

// Six entries of 19 bytes make the 114. The score sits low byte first at 17 and 18: 60000 is EA60
// hex, stored as 60, EA. Scores fall by one per entry, down to 59995.
std::vector<uint8_t> UnbeatableTable() {
  std::vector<uint8_t> table(114, 0);
  for (int entry = 0; entry < 6; ++entry) {
    uint8_t* at = table.data() + entry * 19;
    std::memcpy(at, "TOP", 4);
    const unsigned score = 60000u - static_cast<unsigned>(entry);
    at[17] = static_cast<uint8_t>(score & 0xFF);
    at[18] = static_cast<uint8_t>(score >> 8);
  }
  return table;
}

std::string GameScript(const std::string& start, double end_ms) {
  return "start " + start + "\n" + std::to_string(end_ms) + " end\n";
}

}  // namespace game_test
