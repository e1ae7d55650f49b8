/*
 * Wraps decoded PCM samples with their format and picks a decoder by looking at the bytes, not at
 * a file name. Decode hands the decoder's sample buffer on to the new clip without copying it.
 */
#include "engine/resources/AudioClip.h"

#include <stdexcept>
#include <utility>

#include "engine/resources/SoundDecoder.h"

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {
  // sampleFrames divides by the channel count and length by the frequency, so neither may be zero.
  if (frequency <= 0 || channels <= 0) throw std::invalid_argument("AudioClip: frequency and channels must be positive");
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> bytes,
                                             std::string* error) {
  std::string reason;
  std::optional<DecodedSound> sound;
  if (SoundDecoder::IsWav(bytes)) {
    sound = SoundDecoder::DecodeWav(bytes, reason);
  } else if (SoundDecoder::IsOggVorbis(bytes)) {
    sound = SoundDecoder::DecodeOggVorbis(bytes, reason);
  } else {
    reason = "not a sound: neither WAV nor Ogg Vorbis";
  }
  if (!sound) {
    // The reason is always collected, but passed on just when the caller supplied a place for it.
    if (error) *error = std::move(reason);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), sound->frequency, sound->channels, std::move(sound->samples));
}

}  // namespace engine
