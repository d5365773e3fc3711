#include "dat_pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/resources.h"

namespace art_test {

const Geometry kBlocks[36] = {
    {"VelScreen", 320, 70, 0, 65},      {"Title", 240, 120, 40, 40},
    {"BackGround", 320, 200, 0, 0},     {"Author", 240, 120, 40, 40},
    {"QuitPrompt", 188, 35, 66, 52},    {"unused 6", 16, 16, 0, 0},
    {"Option", 240, 120, 40, 40},       {"Instruct1", 240, 120, 40, 40},
    {"Instruct2", 240, 120, 40, 40},    {"Instruct3", 240, 120, 40, 40},
    {"Instruct4", 240, 120, 40, 40},    {"Instruct5", 240, 120, 40, 40},
    {"Instruct6", 240, 120, 40, 40},    {"Instruct7", 240, 120, 40, 40},
    {"Instruct8", 240, 120, 40, 40},    {"Instruct9", 240, 120, 40, 40},
    {"Instruct10", 240, 120, 40, 40},   {"Instruct11", 240, 120, 40, 40},
    {"Instruct12", 240, 120, 40, 40},   {"Instruct13", 240, 120, 40, 40},
    {"Instruct14", 240, 120, 40, 40},   {"Instruct15", 240, 120, 40, 40},
    {"HighScore1", 240, 120, 40, 40},   {"HighScore2", 240, 120, 40, 40},
    {"unused 25", 16, 16, 0, 0},        {"GameOver", 188, 35, 66, 52},
    {"PlayerPrompt1", 188, 35, 66, 52}, {"PlayerPrompt2", 188, 35, 66, 52},
    {"PlayerHS1", 188, 35, 66, 52},     {"PlayerHS2", 188, 35, 66, 52},
    {"Menu", 240, 120, 40, 40},         {"unused 32", 16, 16, 0, 0},
    {"InstructButton", 188, 22, 45, 86}, {"PlayButton", 188, 22, 45, 62},
    {"HSButton", 188, 22, 45, 134},     {"MainScreen", 240, 120, 40, 40},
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
      EXPECT_TRUE(DecodePcx(Blocks()[static_cast<size_t>(k)], p.g.width, p.g.rows, p.px, why))
          << name << ": " << why;
    }
    p.px.resize(static_cast<size_t>(p.g.width * p.g.rows));
    return p;
  }
  ADD_FAILURE() << "no picture " << name;
  return {};
}

}  // namespace art_test
