/*
 * Takes over the sample buffer and rejects a non-positive rate or channel count, because
 * sampleFrames() and length() divide by them.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels), samples_(std::move(samples)) {
  if (frequency <= 0 || channels <= 0) throw std::invalid_argument("AudioClip: frequency and channels must be positive");
}

}  // namespace engine
