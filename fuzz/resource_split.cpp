// Fuzzes the split of GLINTER.DAT into its blocks at every file length:
// every whole block lies inside the file, in order and at its size, the
// blocks after the last whole one are empty, and a file at least as long
// as all the blocks splits whole. The split looks only at the file's
// length, so the input gives the length (its first four bytes, low first,
// taken modulo a little more than the whole file's size) and the bytes.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/resource_blocks.h"

namespace {

size_t WholeFileSize() {
  size_t total = 0;
  for (int size : kResourceBlockSizes) total += static_cast<size_t>(size);
  return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const size_t total = WholeFileSize();
  // One buffer of the longest length, reused: the split reads no byte, so
  // the checks below, not the sanitizer, catch a block outside the file.
  static std::vector<uint8_t> buffer(total + 512);
  size_t length = size;
  if (size >= 4) {
    const uint32_t word = static_cast<uint32_t>(data[0]) |
                          (static_cast<uint32_t>(data[1]) << 8) |
                          (static_cast<uint32_t>(data[2]) << 16) |
                          (static_cast<uint32_t>(data[3]) << 24);
    length = word % (total + 512);
  }
  std::memcpy(buffer.data(), data, size < length ? size : length);
  const uint8_t* const file = buffer.data();

  std::array<ImageData, kResourceBlockCount> blocks;
  const int whole = SplitResourceBlocks(file, length, blocks);
  if (whole < 0 || whole > kResourceBlockCount) std::abort();
  if ((length >= total) != (whole == kResourceBlockCount)) std::abort();
  const uint8_t* next = file;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (static_cast<int>(i) < whole) {
      if (blocks[i].bytes != next || blocks[i].size != kResourceBlockSizes[i]) {
        std::abort();
      }
      next += blocks[i].size;
    } else if (blocks[i].bytes != nullptr || blocks[i].size != 0) {
      std::abort();
    }
  }
  if (next > file + length) std::abort();
  return 0;
}
