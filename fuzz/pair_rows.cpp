// Fuzzes the pair run-length tiles (count, value pairs) with every row
// decoder the game has, at the places it draws them: no read past the
// data and no write past the frame (the sanitizers watch).
#include <cstdint>
#include <vector>

#include "fuzz_machine.h"
#include "gfx/pair_lines.h"
#include "gfx/pair_tile.h"

namespace {

struct Placement {
  gfx::PairRowDecoder line;
  int left, top, rows;
};

// The tiles' own places, and the bottom-right corner of the screen, where
// a row that runs on spills past the frame's end.
constexpr Placement kPlacements[] = {
    {ReadScoreLine, 250, 20, 9},        {ReadStatusLine, 106, 102, 7},
    {ReadRoundLine, 150, 30, 9},        {ReadPlayerMainLine, 10, 10, 12},
    {ReadGreyBarLine, 60, 52, 35},      {ReadRunLine, 104, 120, 12},
    {ReadPlayerLine, 100, 60, 12},      {ReadSpeedLine, 140, 60, 12},
    {ReadSoundLine, 180, 60, 11},       {ReadScoreLine, 313, 191, 9},
    {ReadPlayerMainLine, 274, 188, 12},
};
constexpr int kChoices = sizeof kPlacements / sizeof kPlacements[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzMachine();
  if (size < 1) return 0;
  const Placement& p = kPlacements[data[0] % kChoices];
  const std::vector<uint8_t> tile(data + 1, data + size);
  const ImageData image{tile.data(), static_cast<int>(tile.size())};
  gfx::DrawPairTile(p.line, image, p.left, p.top, p.rows);
  // Any width at all, from the frame's last row: 200 rows with no end.
  uint8_t* const frame = pc::TheMachine().frame();
  int pos = 0;
  const int width = 1 + data[0];
  for (int row = 0; row < 200 && pos < image.size; ++row) {
    pos = ReadPairLine(frame + 199 * 320 + 300, pos, image, width);
  }
  return 0;
}
