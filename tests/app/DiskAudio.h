#pragma once

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/resources/Resources.h"

// Reading the file SDL's disk audio driver writes (16-bit stereo at 44.1 kHz, no header) and
// finding clips in it by correlation.
namespace DiskAudio {

constexpr int kRate = engine::AudioOutput::kFrequency;
constexpr float kFrame = 1.0f / 60.0f;

// The left channel of the driver's file (16-bit stereo at 44.1 kHz), as doubles.
inline std::vector<double> LeftChannel(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<double> left;
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    std::int16_t sample;
    std::memcpy(&sample, bytes.data() + at, 2);
    left.push_back(sample);
  }
  return left;
}

// The samples of a clip of the asset tree (a resource path without extension), its first
// channel at the output's rate (a clip of another rate is stretched as the mixer does).
inline std::vector<double> ClipSamples(const std::string& path) {
  auto clip = engine::Resources::Load<engine::AudioClip>(path);
  std::vector<double> samples;
  if (!clip || clip->channels() < 1 || clip->frequency() <= 0) return samples;
  std::vector<double> first;
  for (std::size_t i = 0; i < clip->samples().size(); i += static_cast<std::size_t>(clip->channels())) {
    first.push_back(clip->samples()[i]);
  }
  if (clip->frequency() == kRate) return first;
  const double step = static_cast<double>(clip->frequency()) / kRate;
  for (double at = 0.0; at + 1.0 < static_cast<double>(first.size()); at += step) {
    std::size_t i = static_cast<std::size_t>(at);
    samples.push_back(first[i] + (first[i + 1] - first[i]) * (at - static_cast<double>(i)));
  }
  return samples;
}

// The normalised correlation of `clip` with `signal` starting at `at` (every 4th sample).
inline double Correlation(const std::vector<double>& signal, const std::vector<double>& clip, std::size_t at) {
  double both = 0.0, ofSignal = 0.0, ofClip = 0.0;
  for (std::size_t i = 0; i < clip.size() && at + i < signal.size(); i += 4) {
    both += signal[at + i] * clip[i];
    ofSignal += signal[at + i] * signal[at + i];
    ofClip += clip[i] * clip[i];
  }
  return ofSignal > 0.0 && ofClip > 0.0 ? both / std::sqrt(ofSignal * ofClip) : 0.0;
}

struct Match {
  std::size_t at = 0;
  double correlation = 0.0;
};

inline Match BestMatch(const std::vector<double>& signal, const std::vector<double>& clip, std::size_t from, std::size_t to) {
  Match best;
  for (std::size_t at = from; at < to; ++at) {
    double c = Correlation(signal, clip, at);
    if (c > best.correlation) best = {at, c};
  }
  return best;
}

inline int FrameOf(const nlohmann::json& sounds, const std::string& name, int occurrence) {
  for (const auto& sound : sounds) {
    if (sound["name"] == name && occurrence-- == 0) return sound["frame"];
  }
  return -1;
}

// Where in the driver's file a play of the dump begins: within the buffer after the sample
// frames the device had mixed when it was played.
struct Span {
  std::size_t from = 0;
  std::size_t to = 0;
};
inline Span StartOf(const nlohmann::json& sounds, const std::string& name, int occurrence) {
  for (const auto& sound : sounds) {
    if (sound["name"] != name || occurrence-- != 0) continue;
    auto mixed = sound["outputFrame"].get<std::size_t>();
    return {mixed, mixed + 2 * static_cast<std::size_t>(engine::AudioOutput::kBufferFrames)};
  }
  return {};
}

}  // namespace DiskAudio
