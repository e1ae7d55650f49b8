#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded sound: signed 16-bit PCM, channels interleaved.
class AudioClip {
 public:
  AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples);

  // Decodes WAV (PCM 8/16/24/32-bit, 32-bit float) or Ogg Vorbis, told apart by their
  // signatures; null with the reason in `error` when the bytes are neither.
  static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes,
                                           std::string* error = nullptr);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  std::size_t sampleFrames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  float length() const { return static_cast<float>(sampleFrames()) / static_cast<float>(frequency_); }

 private:
  std::string name_;
  int frequency_;
  int channels_;
  std::vector<std::int16_t> samples_;
};

}  // namespace engine
