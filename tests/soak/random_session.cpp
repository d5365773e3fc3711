/*
 * Draws a soak session and the replay script it plays from one generator that the caller seeds and
 * passes in. RandomSession picks the user, the folder, the kill point and the state of each game
 * file; RandomScript writes the events, and Describe puts a session into words for a failure.
 * Because both random functions advance the same generator, the number and order of their draws
 * belong to what a seed means: one draw added or dropped shifts what follows it.
 */
#include "random_session.h"

#include <cstdlib>
#include <sstream>

#include "game_files.h"
#include "gfx/hit_areas.h"
#include "machine/core/machine_facts.h"

namespace soak {

namespace {

// The bounding box of two areas.
constexpr HitArea Span(const HitArea& a, const HitArea& b) {
  return {a.x1 < b.x1 ? a.x1 : b.x1, a.y1 < b.y1 ? a.y1 : b.y1,
          a.x2 > b.x2 ? a.x2 : b.x2, a.y2 > b.y2 ? a.y2 : b.y2};
}

// Where a player clicks: the menu, the options, the prompts, the pages.
const HitArea kTargets[] = {
    menu_areas::kPlay, menu_areas::kInstructions, menu_areas::kHighScores,
    menu_areas::kQuit, option_areas::kOnePlayer, option_areas::kTwoPlayers,
    Span(option_areas::kPace3, option_areas::kPace9), option_areas::kStart,
    option_areas::kExit, Span(option_areas::kSpeaker, option_areas::kFmVoice),
    // The page buttons of every instruction page.
    Span(instruction_areas::kFirstFrame, instruction_areas::kMiddleFrame),
    HitArea{0, 0, pc::kMouseMaxX, pc::kMouseMaxY},  // anywhere
};

// Scan codes: the colours 1-4 (twice as likely), Esc, Y, N, Enter,
// Backspace, space, letters and keypad digits.
const int kGameKeys[] = {2,  3,  4,  5,  2,  3,  4,  5,  1,  21, 49,
                         28, 14, 57, 30, 48, 46, 79, 80, 18, 16};

// Indexed by the value of State, so the order here must follow the enum's, entry for entry.
const char* const kStateNames[] = {"missing",
                                   "random bytes",
                                   "legal",
                                   "mode 0000",
                                   "mode 0200",
                                   "mode 0400",
                                   "another user's",
                                   "a directory",
                                   "a FIFO",
                                   "a link to a file",
                                   "a dangling link",
                                   "a file with an ACL and an attribute",
                                   "a file with a second hard link"};

}  // namespace

const char* StateName(State state) {
  return kStateNames[static_cast<int>(state)];
}

std::string RandomScript(std::mt19937& rng, bool& closes) {
  std::ostringstream s;
  s << "glinter-replay 1\n";
  // Day, hour, minute and second start at 10 to be two digits without padding; 10 + rng() % 18
  // ends at 27, a day every month has.
  s << "start 2026-" << 1 + rng() % 12 << "-" << 10 + rng() % 18 << "T"
    << 10 + rng() % 13 << ":" << 10 + rng() % 50 << ":" << 10 + rng() % 50
    << "\n";
  s << "fm " << (rng() % 3 ? "yes" : "no") << "\n";
  // Times stay whole and below a million, so the stream's default six digits print them exactly:
  // at most 300 + 439 * (739 + 219) = 420862, and 3000 more for the end.
  double t = 300;
  const int events = 40 + static_cast<int>(rng() % 400);
  for (int i = 0; i < events; ++i) {
    t += static_cast<double>(40 + rng() % 700);
    if (rng() % 3 == 0) {
      const int key = kGameKeys[rng() % (sizeof kGameKeys / sizeof *kGameKeys)];
      s << t << " key " << key << "\n";
      continue;
    }
    const HitArea& a = kTargets[rng() % (sizeof kTargets / sizeof *kTargets)];
    using Draw = std::mt19937::result_type;  // the spans are positive
    // Both edges belong to an area, hence the + 1: x1 = 10 and x2 = 19 give 10 to 19.
    const int x =
        a.x1 + static_cast<int>(rng() % static_cast<Draw>(a.x2 - a.x1 + 1));
    const int y =
        a.y1 + static_cast<int>(rng() % static_cast<Draw>(a.y2 - a.y1 + 1));
    s << t << " move " << x << " " << y << "\n";
    const char* button = rng() % 10 == 0 ? "right" : "left";
    // The press is 1 after the move and the release 20 to 219 after it, so the two keep their
    // order.
    s << t + 1 << " press " << button << "\n";
    t += static_cast<double>(20 + rng() % 200);
    s << t << " release " << button << "\n";
  }
  closes = rng() % 4 == 0;
  if (closes) s << t + 500 << " close\n";
  s << t + 3000 << " end\n";
  return s.str();
}

uint32_t SoakSeed() {
  const char* text = std::getenv("GLINTER_SOAK_SEED");
  if (text && std::string(text) == "random") return std::random_device{}();
  if (text && *text)
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
  return 20261215;
}

std::string Describe(const Session& s) {
  std::ostringstream d;
  d << (s.as_nobody ? "as nobody" : "as this user")
    << (s.read_only_folder ? ", read-only folder" : "")
    << (s.kill_at.empty() ? "" : ", killed at " + s.kill_at);
  for (const auto& [name, state] : s.states)
    d << ", " << name << " " << StateName(state);
  return d.str();
}

Session RandomSession(std::mt19937& rng, bool root) {
  Session s;
  // The draw happens only for root, so one seed gives different sessions with and without root.
  s.as_nobody = root && rng() % 2 == 0;
  // Root writes into a read-only folder all the same: only a user is
  // stopped by one.
  const bool user = !root || s.as_nobody;
  s.read_only_folder = user && rng() % 12 == 0;
  if (rng() % 3 == 0) {
    // The preloaded library compares its steps with these exact spellings. A run with fewer such
    // steps than asked for ends by itself.
    const char* const kinds[] = {"write", "fsync", "rename-before",
                                 "rename-after"};
    s.kill_at =
        std::string(kinds[rng() % 4]) + ":" + std::to_string(1 + rng() % 2);
  }
  for (const char* name : kGameFiles) {
    // The first draw picks one of the values 0 to 2; half the time a second replaces it with one
    // of 3 to 12, the rest of the enum. A state added at the end is drawn only once the 10 is
    // raised.
    State state = static_cast<State>(rng() % 3);
    if (rng() % 2 == 0) state = static_cast<State>(3 + rng() % 10);
    // Only root can give a file to another user.
    if (state == State::kOtherOwner && !root) state = State::kLegal;
    s.states[name] = state;
  }
  return s;
}

}  // namespace soak
