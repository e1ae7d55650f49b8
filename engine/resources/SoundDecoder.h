#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// PCM frames decoded from a sound file, before they become a clip.
struct DecodedSound {
  int frequency = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;
};

// The decoders of sound files. Bad input gives nullopt and a reason, never a crash.
class SoundDecoder {
 public:
  // Decodes WAV (PCM 8/16/24/32-bit, 32-bit float) or Ogg Vorbis, told apart by their
  // signatures; null with the reason in `error` when the bytes are neither.
  static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes,
                                           std::string* error = nullptr);
  static bool IsWav(std::span<const std::uint8_t> bytes);
  static bool IsOggVorbis(std::span<const std::uint8_t> bytes);
  static std::optional<DecodedSound> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error);
  static std::optional<DecodedSound> DecodeOggVorbis(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
