/*
 * Writes a WAV file front to back: the header goes out first with its final sizes, so the sample
 * total must be known at Open and is never patched. Write calls then append, and a short write is
 * remembered until Close reports it.
 */
#include "machine/core/audio/wav_file.h"

#include <cerrno>
#include <vector>

#include "machine/host_files/output_stream.h"

namespace pc {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  // Exactly four characters, without the terminating null.
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

WavWriter::~WavWriter() {
  if (file_) std::fclose(file_);
}

bool WavWriter::Open(const std::string& path, int rate, int64_t samples) {
  // The RIFF sizes are 32-bit: about 12 hours of 48 kHz mono at most.
  if (samples < 0 || samples * 2 > 0xFFFFFFFFLL - 36) {
    errno = EFBIG;
    return false;
  }
  file_ = OpenOutputStream(path);
  if (!file_) return false;
  const uint32_t data_bytes = static_cast<uint32_t>(samples * 2);
  std::vector<uint8_t> header;
  PutTag(header, "RIFF");
  // Counts everything after this field: 1000 samples give 2000 data bytes and 2036 here.
  Put32(header, 36 + data_bytes);
  PutTag(header, "WAVE");
  PutTag(header, "fmt ");
  Put32(header, 16);
  Put16(header, 1);  // PCM
  Put16(header, 1);  // mono
  Put32(header, static_cast<uint32_t>(rate));
  Put32(header, static_cast<uint32_t>(rate) * 2);
  Put16(header, 2);   // bytes per frame
  Put16(header, 16);  // bits per sample
  PutTag(header, "data");
  Put32(header, data_bytes);
  // A failed header write still lets Open return true; it surfaces in Close.
  ok_ = std::fwrite(header.data(), 1, header.size(), file_) == header.size();
  expected_ = samples;
  written_ = 0;
  return true;
}

void WavWriter::Write(const int16_t* samples, int count) {
  if (!file_) return;
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(count) * 2);
  for (int i = 0; i < count; ++i)
    Put16(bytes, static_cast<uint16_t>(samples[i]));
  // Testing ok_ first makes a failure stick and skips later writes.
  ok_ =
      ok_ && std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  written_ += count;
}

bool WavWriter::Close() {
  if (!file_) return false;
  // Closing flushes buffered bytes, so a write error may first appear here.
  const bool closed = std::fclose(file_) == 0;
  // Keeps the destructor from closing the stream again.
  file_ = nullptr;
  return ok_ && closed && written_ == expected_;
}

}  // namespace pc
