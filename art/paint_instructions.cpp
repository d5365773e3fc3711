// The fifteen instruction pages, Instruct1 to Instruct15: what the game is
// about, the keys, the turn and its status words, scoring, rounds, two
// players, quitting, the options, high scores, tips and credits. The
// frame, heading, page count and buttons come from page_layout.
#include <string>

#include "page_layout.h"
#include "pictures.h"

namespace art {

namespace {

// Pads in the game's order, left to right.
constexpr int kBlue = 0, kRed = 1, kYellow = 2, kGreen = 3;

// InstructionPage has to come first here and on every other page, since it creates the canvas that
// the rest is painted on.
Canvas TheGoal() {
  Canvas c = InstructionPage(1, "THE GOAL");
  // The four pads, the red one lit as in a playback.
  for (int pad = 0; pad < 4; ++pad) {
    const int x = 87 + pad * 40;
    // Pads start at columns 87, 127, 167 and 207. The lit pad's halo covers rows 60 to 81, which
    // fits between the stripe ending at row 58 and the text starting at row 84.
    if (pad == kRed) {
      LitPad(c, x, 65, 13, pad);
    } else {
      PadGem(c, x, 65, 13, pad);
    }
  }
  BodyLines(c, kBodyLeft, 84,
            {"Four pads light up in turn,", "each with its own tone.",
             "{Your goal:} play them back", "in the same order. Get it",
             "right and the chain grows."});
  return c;
}

// Names and keys are indexed by pad number, so both arrays must stay in the pads' left-to-right
// order.
Canvas PadsAndKeys() {
  Canvas c = InstructionPage(2, "PADS AND KEYS");
  static const char* kNames[4] = {"BLUE", "RED", "YELLOW", "GREEN"};
  static const char* kKeys[4] = {"1", "2", "3", "4"};
  for (int pad = 0; pad < 4; ++pad) {
    // Centres fall at 77, 132, 187 and 242. The 17 pixel gem and a cap of the minimum width 12 are
    // both placed from the centre, and a name wider than the 55 pixel spacing would run into its
    // neighbour.
    const int centre = 77 + pad * 55;
    PadGem(c, centre - 8, 64, 17, pad);
    KeyCap(c, centre - 6, 85, kKeys[pad]);
    TextCentred(c, centre - 30, centre + 30, 101, kNames[pad], Font::kSmall,
                pal::kTextIce);
  }
  BodyLines(c, kBodyLeft, 116,
            {"Use {1 2 3 4} on the top row;", "keypad digits do not count."});
  return c;
}

Canvas ATurn() {
  Canvas c = InstructionPage(3, "A TURN");
  BodyLines(c, kBodyLeft, kBodyTop,
            {"A turn opens with a prompt:", "{click} the mouse to start."});
  struct Step {
    const char* word;
    uint8_t plate;
    const char* text;
  };
  static const Step kSteps[3] = {
      {"PAUSE", pal::kPausePlate, "get set to watch."},
      {"WAIT", pal::kWaitPlate, "the chain plays."},
      {"READY", pal::kReadyPlate, "key it back now."}};
  for (int k = 0; k < 3; ++k) {
    // Plates are 11 rows high at a pitch of 13, so they start at 85, 98 and 111 and the last ends
    // at 121, clear of the line at 126.
    const int y = 85 + k * 13;
    Plate(c, {kBodyLeft, y, kBodyLeft + 45, y + 10}, kSteps[k].plate,
          kSteps[k].word);
    BodyLine(c, kBodyLeft + 53, y + 2, kSteps[k].text);
  }
  BodyLine(c, kBodyLeft, 126, "Keys before READY are lost.");
  return c;
}

// Draws the same chain twice, first three and then four colours long, to show that a step keeps
// the old colours and adds one at the end.
Canvas TheRun() {
  Canvas c = InstructionPage(4, "THE RUN");
  BodyLines(c, kBodyLeft, kBodyTop,
            {"Each step adds one colour", "to the end of the chain and",
             "replays it from the start.", "{RUN} shows its length:"});
  // The chain of two steps, the newest colour lit.
  static const int kChain[4] = {kBlue, kYellow, kRed, kGreen};
  for (int row = 0; row < 2; ++row) {
    const int y = 106 + row * 14;
    // Row 0 shows 3 gems with red lit, row 1 shows 4 with green lit. The length must not exceed
    // the size of kChain.
    const int length = 3 + row;
    for (int k = 0; k < length; ++k)
      PadGem(c, 62 + k * 14, y, 10, kChain[k], k == length - 1);
    Arrow(c, 128, 154, y + 5, pal::kTextDim);
    Text(c, 164, y + 2, "RUN", Font::kSmall, pal::kTextSoft);
    // The braces build the string from two characters, giving "03" and "04". This works for a
    // single digit only, so lengths must stay below 10.
    const std::string digits{'0', static_cast<char>('0' + length)};
    Plate(c, {192, y, 212, y + 10}, pal::kRunPlate, digits);
  }
  return c;
}

Canvas Scoring() {
  Canvas c = InstructionPage(5, "SCORING");
  BodyLines(c, kBodyLeft, kBodyTop,
            {"Every colour you key right", "earns {one point}. Scores are",
             "shown times 100:"});
  BodyLine(c, 82, 97, "{1 point} shows as");
  // The plate is 13 rows high, so its word starts at 94 + 3 = 97, level with the sentence beside
  // it.
  Plate(c, {214, 94, 242, 106}, pal::kScorePlate, "100", pal::kTextWhite);
  // The sum behind the text: 1 + 2 + 3 = 6 points, times 100 is 600.
  BodyLines(c, kBodyLeft, 115,
            {"Steps of 1, 2 and 3 colours", "give 6 points, shown 600."});
  return c;
}

// The example has to agree with PadsAndKeys, where key 3 belongs to yellow, and with the red pad
// shown as the one due.
Canvas AMiss() {
  Canvas c = InstructionPage(6, "A MISS");
  BodyLines(c, kBodyLeft, kBodyTop,
            {"A wrong key ends your turn:", "a {buzz} sounds and the pad",
             "that was due blinks."});
  // Yellow was pressed where red was due.
  KeyCap(c, 88, 97, "3");
  // The labels in the page's own lettering.
  TextCentred(c, 54, 134, 111, "you pressed", Font::kSmall, pal::kTextIce);
  Text(c, 141, 99, "buzz!", Font::kSmall, pal::kTextGold);
  // Each caption is centred in an 81 column span around its picture: 54 to 134 for the key cap,
  // 174 to 254 for this pad.
  LitPad(c, 208, 97, 11, kRed);
  TextCentred(c, 174, 254, 111, "was due", Font::kSmall, pal::kTextIce);
  BodyLine(c, kBodyLeft, 126, "The points so far are kept.");
  return c;
}

Canvas Rounds() {
  Canvas c = InstructionPage(7, "ROUNDS");
  BodyLines(c, kBodyLeft, kBodyTop,
            {"A game has {three rounds}.", "In each round every player",
             "has one turn, and each turn", "starts a {fresh sequence}."});
  Text(c, 74, 108, "ROUND", Font::kSmall, pal::kTextSoft);
  static const char* kNumerals[3] = {"I", "II", "III"};
  for (int k = 0; k < 3; ++k) {
    const int x = 124 + k * 30;
    // The middle round serves as the lit example. Ink changes along with the plate: black on the
    // lit one, dim on the others.
    Plate(c, {x, 106, x + 25, 116}, k == 1 ? pal::kRoundLit : pal::kRoundUnlit,
          kNumerals[k], k == 1 ? pal::kBlack : pal::kTextDim);
  }
  BodyLine(c, kBodyLeft, 125, "The lit one is this round.");
  return c;
}

Canvas TwoPlayers() {
  Canvas c = InstructionPage(8, "TWO PLAYERS");
  BodyLines(c, kBodyLeft, kBodyTop,
            {"Two players take turns:", "player 1, then player 2, in",
             "every round. A prompt says", "who is next: {click} to go."});
  // The two plates mirror each other across the panel, 70 to 145 against 174 to 249. The lit one
  // relies on Plate's default black ink.
  Plate(c, {70, 106, 145, 116}, pal::kPlayerLit, "PLAYER 1");
  Plate(c, {174, 106, 249, 116}, pal::kPlayerUnlit, "PLAYER 2", pal::kTextDim);
  BodyLine(c, kBodyLeft, 125, "The lit plate: whose turn.");
  return c;
}

// The row of keys is laid out by a running x: KeyCap returns the width it drew, so a longer label
// pushes everything after it to the right.
Canvas Quitting() {
  Canvas c = InstructionPage(9, "QUITTING");
  BodyLines(c, kBodyLeft, kBodyTop,
            {"Press {Esc} while it is your", "turn to key. The game asks",
             "QUIT THIS GAME? Press {Y} to", "stop or {N} to play on."});
  int x = 64;
  x += KeyCap(c, x, 104, "Esc") + 6;
  Arrow(c, x, x + 16, 109, pal::kTextDim);
  // Covers the 17 columns of the arrow and leaves 7 free before the next cap.
  x += 24;
  x += KeyCap(c, x, 104, "Y");
  Text(c, x + 4, 104, "quit", Font::kNarrow, pal::kTextIce);
  // A fixed step, of which the first 4 columns are the gap after the cap, so "quit" has 36 columns
  // before the N cap begins.
  x += 40;
  x += KeyCap(c, x, 104, "N");
  Text(c, x + 4, 104, "play on", Font::kNarrow, pal::kTextIce);
  BodyLine(c, kBodyLeft, 125, "Scores so far still count.");
  return c;
}

// A small option box as on the options screen: lit when chosen.
void OptionBox(Canvas& c, int x, int y, const std::string& digit, bool lit) {
  // The box is 13 columns by 11 rows, and callers space boxes 16 columns apart to leave a gap of
  // 3.
  Plate(c, {x, y, x + 12, y + 10}, lit ? pal::kOptionLit : pal::kOptionUnlit,
        digit, lit ? pal::kBlack : pal::kTextWhite);
}

// Shows a sample setting, one player at pace 2. Exactly one box in each row is lit, since each
// option holds a single choice.
Canvas PlayersAndPace() {
  Canvas c = InstructionPage(10, "THE OPTIONS");
  BodyLines(c, kBodyLeft, kBodyTop,
            {"{PLAY} on the menu leads to", "the options. Click to set:"});
  Text(c, kBodyLeft, 87, "PLAYERS", Font::kSmall, pal::kTextSoft);
  OptionBox(c, 116, 85, "1", true);
  OptionBox(c, 132, 85, "2", false);
  Text(c, 178, 85, "one or two", Font::kNarrow, pal::kTextIce);
  Text(c, kBodyLeft, 101, "PACE", Font::kSmall, pal::kTextSoft);
  OptionBox(c, 116, 99, "1", false);
  OptionBox(c, 132, 99, "2", true);
  OptionBox(c, 148, 99, "3", false);
  Text(c, 178, 99, "1 fast, 3 slow", Font::kNarrow, pal::kTextIce);
  BodyLines(c, kBodyLeft, 116,
            {"{START} begins a game; your", "choices are kept for later."});
  return c;
}

// The three modes are drawn as a column of lights with the first one lit as the example.
Canvas Sound() {
  Canvas c = InstructionPage(11, "SOUND");
  BodyLines(c, kBodyLeft, kBodyTop,
            {"Also on the options screen,", "pick how the game sounds:"});
  struct Mode {
    const char* name;
    const char* note;
  };
  static const Mode kModes[3] = {{"PC SPEAKER", "tones from the PC"},
                                 {"QUIET", "no sound, no buzz"},
                                 {"FM VOICE", "when a card answers"}};
  for (int k = 0; k < 3; ++k) {
    const int y = 86 + k * 12;
    // The empty word leaves a bare 9 by 9 light. Lights come every 12 rows, starting at 86, 98 and
    // 110.
    Plate(c, {kBodyLeft + 2, y, kBodyLeft + 10, y + 8},
          k == 0 ? pal::kOptionLit : pal::kOptionUnlit, "");
    Text(c, 66, y + 1, kModes[k].name, Font::kSmall, pal::kTextSoft);
    // Narrow notes start two rows above the small lettering they stand beside, the same offset
    // PlayersAndPace uses.
    Text(c, 152, y - 1, kModes[k].note, Font::kNarrow, pal::kTextIce);
  }
  BodyLine(c, kBodyLeft, 125, "Click a light to pick one.");
  return c;
}

// Two rows of caps laid out with a running x, as in Quitting. The fixed steps of 20, 28 and 46
// reserve room for the words between the caps, so a longer word needs a larger step.
Canvas HighScores() {
  Canvas c = InstructionPage(12, "HIGH SCORES");
  BodyLines(c, kBodyLeft, kBodyTop,
            {"Beat the lowest of the six", "best scores, and the game",
             "asks for your name:"});
  int x = kBodyLeft + 4;
  x += KeyCap(c, x, 94, "A") + 4;
  Text(c, x, 96, "to", Font::kSmall, pal::kTextSoft);
  x += 20;
  x += KeyCap(c, x, 94, "Z") + 4;
  Text(c, x, 96, "and", Font::kSmall, pal::kTextSoft);
  x += 28;
  KeyCap(c, x, 94, "Space");
  // Back to the left edge for the second row; without this it would carry on from where the Space
  // cap starts.
  x = kBodyLeft + 4;
  x += KeyCap(c, x, 110, "Backspace") + 4;
  Text(c, x, 110, "erases", Font::kNarrow, pal::kTextIce);
  x += 46;
  x += KeyCap(c, x, 110, "Enter") + 4;
  Text(c, x, 110, "stores", Font::kNarrow, pal::kTextIce);
  BodyLine(c, kBodyLeft, 126, "Up to {16} letters fit.");
  return c;
}

Canvas Listings() {
  Canvas c = InstructionPage(13, "THE LISTINGS");
  BodyLines(c, kBodyLeft, kBodyTop,
            {"{HIGH SCORES} on the menu", "shows two lists in turn:"});
  Plate(c, {kBodyLeft, 85, kBodyLeft + 10, 95}, pal::kTextGold, "1");
  // Starts 2 rows below the plate's top so that the first line is level with the number. The
  // second line follows at the default pitch of 10.
  BodyLines(c, 66, 87, {"This game's own table,", "updated as you play."});
  Plate(c, {kBodyLeft, 110, kBodyLeft + 10, 120}, pal::kTextGold, "2");
  BodyLines(c, 66, 112, {"A hall of fame that no", "game ever changes."});
  return c;
}

// Each tip has a small gem as its bullet and one or two lines of text. With five tips and four
// pads, blue appears twice.
Canvas Tips() {
  Canvas c = InstructionPage(14, "TIPS");
  struct Tip {
    int pad;
    const char* lines[2];
  };
  static const Tip kTips[5] = {
      {kBlue, {"Say the colours aloud.", nullptr}},
      {kRed, {"Group them in threes.", nullptr}},
      {kYellow, {"Start slow, at pace 3.", nullptr}},
      {kGreen, {"There is no time limit.", nullptr}},
      {kBlue, {"Let each pad go dark", "before the next key."}}};
  int y = 64;
  for (const Tip& tip : kTips) {
    PadGem(c, kBodyLeft, y, 7, tip.pad);
    for (const char* line : tip.lines) {
      // A null entry ends the tip early, so one-line tips take up no room for a second line.
      if (line == nullptr) break;
      BodyLine(c, 62, y, line);
      y += 10;
    }
    // One-line tips therefore advance 12 rows, putting the gems at 64, 76, 88, 100 and 112; the
    // last tip's second line falls at 122.
    y += 2;
  }
  return c;
}

// The name is measured first because both its own position and the pads around it depend on that
// width.
Canvas Credits() {
  Canvas c = InstructionPage(15, "CREDITS");
  const std::string name = "GLINTER";
  const int w = BigTextWidth(name, Font::kBold, 2);
  BigText(c, 160 - w / 2, 64, name, Font::kBold, 2, BigStyle{});
  // Two pads on either side of the name.
  const int gem_y = 64 + BigTextHeight(name, Font::kBold, 2) / 2 - 4;
  for (int pad = 0; pad < 4; ++pad) {
    // Pads 0 and 1 go to the left of the name, 2 and 3 to the right, each pair 13 columns apart.
    // If w were 100, they would start at columns 76, 89, 220 and 233.
    const int x = pad < 2 ? 160 - w / 2 - 34 + pad * 13
                          : 160 + w / 2 + 10 + (pad - 2) * 13;
    PadGem(c, x, gem_y, 9, pad);
  }
  TextCentred(c, 44, 275, 94, "A VELMORA production", Font::kSmall,
              pal::kTextGold);
  TextCentred(c, 44, 275, 105, "2026 - version 2.1", Font::kSmall,
              pal::kTextIce);
  TextCentred(c, 44, 275, 123, "Thanks for playing!", Font::kSmall,
              pal::kTextSoft);
  return c;
}

}  // namespace

// Each case must match the number its function passes to InstructionPage, because the page count
// and the buttons follow that number. Page 15 is handled by the default, so any number outside 1
// to 14 also yields the credits.
Canvas PaintInstructionPage(int page) {
  switch (page) {
    case 1:
      return TheGoal();
    case 2:
      return PadsAndKeys();
    case 3:
      return ATurn();
    case 4:
      return TheRun();
    case 5:
      return Scoring();
    case 6:
      return AMiss();
    case 7:
      return Rounds();
    case 8:
      return TwoPlayers();
    case 9:
      return Quitting();
    case 10:
      return PlayersAndPace();
    case 11:
      return Sound();
    case 12:
      return HighScores();
    case 13:
      return Listings();
    case 14:
      return Tips();
    default:
      return Credits();
  }
}

}  // namespace art
