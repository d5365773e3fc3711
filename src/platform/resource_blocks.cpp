/*
 * Slices a buffer into consecutive fixed-size blocks that point into it uncopied, so the buffer
 * must outlive them.
 */
#include "platform/resource_blocks.h"

int SplitResourceBlocks(const uint8_t* file, size_t size,
                        std::array<ImageData, kResourceBlockCount>& blocks) {
  blocks.fill({});
  size_t at = 0;
  for (int block = 0; block < kResourceBlockCount; ++block) {
    const size_t block_size = static_cast<size_t>(kResourceBlockSizes[block]);
    // Testing the size first keeps the subtraction from wrapping.
    if (block_size > size || at > size - block_size) return block;
    blocks[static_cast<size_t>(block)] = {file + at,
                                          static_cast<int>(block_size)};
    at += block_size;
  }
  return kResourceBlockCount;
}
