/*
 * Builds whole PNG files in memory and, for the Write calls, puts the finished bytes on disk. The
 * public encoders pass pixels of one or three bytes each to EncodePng, which lays out header,
 * optional palette, compressed rows and end mark through PutChunk. An empty vector stands for a
 * failed encode all the way up, and WritePng turns it into false before it opens the file.
 */
#include "machine/present/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "machine/core/machine_facts.h"
#include "machine/host_files/output_stream.h"

namespace pc {

namespace {

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// Appends one chunk: data length, four-letter type, data, then a CRC. The length counts the data
// alone, while the CRC runs over type and data, hence the start at type_at and the + 4. `type`
// must have at least four characters.
void PutChunk(std::vector<uint8_t>& out, const char* type,
              const std::vector<uint8_t>& data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  const size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uint32_t crc = static_cast<uint32_t>(
      crc32(0L, out.data() + type_at, static_cast<uInt>(data.size() + 4)));
  PutBigEndian32(out, crc);
}

std::vector<uint8_t> EncodePng(int width, int height, int colour_type,
                               int bytes_per_pixel, const uint8_t* pixels,
                               const std::vector<uint8_t>* palette) {
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian32(header, static_cast<uint32_t>(width));
  PutBigEndian32(header, static_cast<uint32_t>(height));
  header.push_back(8);  // bit depth
  header.push_back(static_cast<uint8_t>(colour_type));
  header.push_back(0);  // deflate
  header.push_back(0);  // adaptive filtering
  header.push_back(0);  // no interlace
  PutChunk(file, "IHDR", header);
  if (palette) PutChunk(file, "PLTE", *palette);

  const size_t row_bytes = static_cast<size_t>(width * bytes_per_pixel);
  const size_t rows = static_cast<size_t>(height);
  std::vector<uint8_t> raw;
  // Each row gains one filter byte, so a 320x200 indexed picture gives (320 + 1) * 200 = 64200
  // bytes.
  raw.reserve((row_bytes + 1) * rows);
  for (size_t y = 0; y < rows; ++y) {
    raw.push_back(0);  // filter: none
    raw.insert(raw.end(), pixels + y * row_bytes, pixels + (y + 1) * row_bytes);
  }
  // compressBound gives the worst case, so the buffer is large enough for any input; compress2
  // then overwrites packed_size with the real length, and the resize below cuts the buffer to it.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(),
                static_cast<uLong>(raw.size()), 9) != Z_OK) {
    return {};
  }
  packed.resize(packed_size);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});
  return file;
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& file) {
  if (file.empty()) return false;
  FILE* out = OpenOutputStream(path);
  if (!out) return false;
  const bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose comes first so that the stream is closed even after a short write; it also flushes, so
  // a full disk may show up only here.
  return std::fclose(out) == 0 && ok;
}

}  // namespace

std::vector<uint8_t> EncodeIndexedPng(int width, int height,
                                      const uint8_t* pixels,
                                      const uint8_t* dac) {
  std::vector<uint8_t> palette(kDacBytes);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = DacTo8Bit(dac[i]);
  return EncodePng(width, height, 3, 1, pixels, &palette);
}

std::vector<uint8_t> EncodeRgbPng(int width, int height, const uint8_t* rgb) {
  return EncodePng(width, height, 2, 3, rgb, nullptr);
}

std::vector<uint8_t> EncodeArgbPng(int width, int height,
                                   const uint32_t* argb) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> rgb(count * 3);
  for (size_t i = 0; i < count; ++i) {
    rgb[3 * i] = static_cast<uint8_t>(argb[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(argb[i]);
  }
  return EncodeRgbPng(width, height, rgb.data());
}

bool WriteIndexedPng(const std::string& path, int width, int height,
                     const uint8_t* pixels, const uint8_t* dac) {
  return WritePng(path, EncodeIndexedPng(width, height, pixels, dac));
}

bool WriteRgbPng(const std::string& path, int width, int height,
                 const uint8_t* rgb) {
  return WritePng(path, EncodeRgbPng(width, height, rgb));
}

}  // namespace pc
