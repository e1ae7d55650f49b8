#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: signed 16-bit PCM, channels interleaved. The resource store's
// decoders (WAV, Ogg Vorbis) make clips from files.
class AudioClip {
 public:
  AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples);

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
