/*
 * Builds a whole WAV file in memory: a 44-byte header, then the samples as 16-bit integers. The
 * sizes are computed up front because they precede the data; no samples gives just the header.
 */
#include "tools/bake/WavFile.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

void PutText(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Lowest byte first, whatever the host's byte order: 44100 (0xAC44) in 4 bytes becomes 44 AC 00
// 00.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const std::vector<double>& samples) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutText(out, "RIFF");
  // Counts everything after this field: 44 + dataBytes - 8.
  PutLittleEndian(out, 36 + dataBytes, 4);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  PutLittleEndian(out, 16, 4);  // format chunk size
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, 1, 2);   // mono
  PutLittleEndian(out, kSampleRate, 4);
  PutLittleEndian(out, kSampleRate * 2, 4);  // bytes per second
  PutLittleEndian(out, 2, 2);                // bytes per frame
  PutLittleEndian(out, 16, 2);               // bits per sample
  PutText(out, "data");
  PutLittleEndian(out, dataBytes, 4);
  for (double sample : samples) {
    // Scaling by 32767 keeps both ends within 16 bits: -1.0 gives -32767.
    const long value = std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0);
    PutLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))), 2);
  }
  return out;
}
