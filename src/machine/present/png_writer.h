// Indexed-colour PNG files: snapshots, screenshots and the art previews.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// Writes a `width` x `height` 8-bit indexed PNG: pixel values are `pixels`
// (row by row), the PLTE holds the 256 entries of `dac` (6-bit R, G, B,
// spread to 8 bits). Returns false when the file cannot be written.
bool WriteIndexedPng(const std::string& path, int width, int height,
                     const uint8_t* pixels, const uint8_t* dac);

// The same files as bytes in memory, for a caller that writes them its
// own way; empty when the picture cannot be compressed.
std::vector<uint8_t> EncodeIndexedPng(int width, int height,
                                      const uint8_t* pixels,
                                      const uint8_t* dac);
std::vector<uint8_t> EncodeRgbPng(int width, int height, const uint8_t* rgb);
// A true-colour picture of 0xAARRGGBB words (as the screen composer makes
// them); the alpha is left out.
std::vector<uint8_t> EncodeArgbPng(int width, int height, const uint32_t* argb);

// Writes a true-colour (RGB, 8 bits each) PNG.
bool WriteRgbPng(const std::string& path, int width, int height,
                 const uint8_t* rgb);

}  // namespace pc
