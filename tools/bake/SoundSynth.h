#pragma once

#include <cstdint>
#include <vector>

#include "tools/bake/WavFile.h"

// The building blocks of every synthesised sound: a noise source that is the same on
// every machine, decaying tones, swept noise and the final levelling. Samples are mono at
// WavFile::kSampleRate.
namespace SoundSynth {

constexpr double kRate = WavFile::kSampleRate;
constexpr double kPeak = 0.7;  // about -3 dB of full scale

// A fixed xorshift generator, not the library's, so that every bake is the same.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed) {}
  double Next();  // uniform in [-1, 1)
  double Range(double low, double high) { return low + (high - low) * (Next() + 1.0) * 0.5; }

 private:
  std::uint64_t state_;
};

std::vector<double> Silence(double seconds);
// Adds a decaying sine starting at `start` seconds; `glide` moves the pitch linearly to
// `frequency * glide` over the decay.
void AddTone(std::vector<double>& out, double start, double frequency, double amplitude, double decay, double glide = 1.0,
             double attack = 0.002);
// Band-passed noise whose centre moves from `from` to `to` Hz, under a smooth swell.
void AddWhoosh(std::vector<double>& out, double start, double length, double from, double to, double amplitude,
               Noise& noise);
// Peak to `level`, a fade over the first and last milliseconds so that no clip starts or
// stops with a click.
std::vector<double> Finish(std::vector<double> samples, double level = kPeak);
// Peak to `level` only: for a loop, whose end runs on into its start.
std::vector<double> Normalise(std::vector<double> samples, double level);

}  // namespace SoundSynth
