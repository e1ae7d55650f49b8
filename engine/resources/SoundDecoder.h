#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// PCM frames decoded from a sound file, before they become a clip.
struct DecodedSound {
  int frequency = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;
};

// The decoders of sound files. Bad input gives nullopt and a reason, never a crash.
class SoundDecoder {
 public:
  static bool IsWav(std::span<const std::uint8_t> bytes);
  static bool IsOggVorbis(std::span<const std::uint8_t> bytes);
  static std::optional<DecodedSound> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error);
  static std::optional<DecodedSound> DecodeOggVorbis(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
