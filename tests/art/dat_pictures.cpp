/*
 * Cuts the built resource file into blocks and turns a named block into pixels with a place on the
 * screen. A name's index in kBlocks is also its index in Blocks(), which is how Decoded() brings
 * geometry and bytes together before it calls DecodePcx(). Trouble with a picture is reported to
 * the running test, and the caller gets a Picture it can address all the same. The file is read
 * once, at the first call of Blocks().
 */
#include "dat_pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "gfx/screen_layout.h"
#include "machine/core/machine_facts.h"
#include "platform/resources.h"

namespace art_test {

namespace {

constexpr Geometry In(const char* name, const layout::PixelBox& box) {
  return {name, box.width, box.height, box.left, box.top};
}

// The three unused blocks are 16x16 at the top-left corner.
constexpr Geometry Unused(const char* name) { return {name, 16, 16, 0, 0}; }

using layout::kPanel;
using layout::kPromptStrip;

}  // namespace

// The order must match kResourceBlockSizes: a line moved or dropped pairs the later names with the
// wrong bytes. The numbers in the unused names count from one, so "unused 6" has index 5.
const Geometry kBlocks[36] = {
    In("VelScreen", layout::kSplashBand),
    In("Title", kPanel),
    {"BackGround", pc::kScreenWidth, pc::kScreenHeight, 0, 0},
    In("Author", kPanel),
    In("QuitPrompt", kPromptStrip),
    Unused("unused 6"),
    In("Option", kPanel),
    In("Instruct1", kPanel),
    In("Instruct2", kPanel),
    In("Instruct3", kPanel),
    In("Instruct4", kPanel),
    In("Instruct5", kPanel),
    In("Instruct6", kPanel),
    In("Instruct7", kPanel),
    In("Instruct8", kPanel),
    In("Instruct9", kPanel),
    In("Instruct10", kPanel),
    In("Instruct11", kPanel),
    In("Instruct12", kPanel),
    In("Instruct13", kPanel),
    In("Instruct14", kPanel),
    In("Instruct15", kPanel),
    In("HighScore1", kPanel),
    In("HighScore2", kPanel),
    Unused("unused 25"),
    In("GameOver", kPromptStrip),
    In("PlayerPrompt1", kPromptStrip),
    In("PlayerPrompt2", kPromptStrip),
    In("PlayerHS1", kPromptStrip),
    In("PlayerHS2", kPromptStrip),
    In("Menu", kPanel),
    Unused("unused 32"),
    In("InstructButton", layout::kInstructionsButton),
    In("PlayButton", layout::kPlayButton),
    In("HSButton", layout::kHighScoresButton),
    In("MainScreen", kPanel),
};

const std::vector<std::vector<uint8_t>>& Blocks() {
  static const std::vector<std::vector<uint8_t>> blocks = [] {
    std::ifstream in(GLINTER_DAT_PATH, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    std::vector<std::vector<uint8_t>> out;
    size_t pos = 0;
    for (int k = 0; k < kResourceBlockCount; ++k) {
      const size_t n = static_cast<size_t>(kResourceBlockSizes[k]);
      // A file that is too short ends the list at the first block that does not fit, and a missing
      // file gives an empty list, so callers check the size before they index.
      if (pos + n > file.size()) break;
      out.emplace_back(file.data() + pos, file.data() + pos + n);
      pos += n;
    }
    return out;
  }();
  return blocks;
}

bool DecodePcx(const std::vector<uint8_t>& data, int width, int rows,
               std::vector<uint8_t>& pixels, std::string& why) {
  pixels.clear();
  size_t pos = 0;
  for (int row = 0; row < rows; ++row) {
    int filled = 0;
    while (filled < width) {
      if (pos >= data.size()) {
        why = "data ends in row " + std::to_string(row);
        return false;
      }
      const uint8_t b = data[pos++];
      int count = 1;
      uint8_t value = b;
      // Both top bits set mark a run with its length in the low six: 0xC4, 9 is four pixels of 9.
      // A pixel of 192 or more therefore needs a run even when it stands alone.
      if ((b & 0xC0) == 0xC0) {
        if (pos >= data.size()) {
          why = "run without its value in row " + std::to_string(row);
          return false;
        }
        count = b & 0x3F;
        value = data[pos++];
      }
      if (filled + count > width) {
        why = "a run crosses the end of row " + std::to_string(row);
        return false;
      }
      pixels.insert(pixels.end(), static_cast<size_t>(count), value);
      filled += count;
    }
  }
  if (pos != data.size()) {
    why = std::to_string(data.size() - pos) + " bytes left over";
    return false;
  }
  return true;
}

Picture Decoded(const std::string& name) {
  for (int k = 0; k < 36; ++k) {
    if (name != kBlocks[k].name) continue;
    Picture p{kBlocks[k], {}};
    std::string why;
    EXPECT_LT(k, static_cast<int>(Blocks().size()));
    if (k < static_cast<int>(Blocks().size())) {
      EXPECT_TRUE(DecodePcx(Blocks()[static_cast<size_t>(k)], p.g.width,
                            p.g.rows, p.px, why))
          << name << ": " << why;
    }
    // After a failed decode the pixels may be too few; the zeros added here keep At() inside the
    // vector.
    p.px.resize(static_cast<size_t>(p.g.width * p.g.rows));
    return p;
  }
  ADD_FAILURE() << "no picture " << name;
  // The empty picture has no width or rows, so Contains() is false everywhere and At() gives 0.
  return {};
}

}  // namespace art_test
