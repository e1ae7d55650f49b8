#pragma once

#include <cstdint>
#include <vector>

// A mono 16-bit PCM WAV file.
class WavFile {
 public:
  static constexpr int kSampleRate = 44100;

  // Samples in [-1, 1]; values outside are clipped.
  static std::vector<std::uint8_t> Encode(const std::vector<double>& samples);
};
