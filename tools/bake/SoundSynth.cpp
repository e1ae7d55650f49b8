/*
 * Builds sounds by adding into a shared buffer: Silence makes it at full length, the tone and
 * noise functions layer onto it in place, and Finish or Normalise levels the sum once at the end.
 * Layers simply add up, so samples may pass 1.0 until that last step. Whatever would ring past the
 * end of the buffer is cut off there.
 */
#include "tools/bake/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundSynth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

double Noise::Next() {
  // The state must not start at zero: shifts and xors of zero stay zero, and each draw would then
  // be -1.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 52) - 1.0;
}

std::vector<double> Silence(double seconds) { return std::vector<double>(static_cast<std::size_t>(seconds * kRate), 0.0); }

void AddTone(std::vector<double>& out, double start, double frequency, double amplitude, double decay, double glide,
             double attack) {
  double phase = 0.0;
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  // After six decay times the envelope is down to e^-6, about 0.0025, so stopping there is not
  // heard.
  const double length = decay * 6.0;
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = (i - first) / kRate;
    if (t > length) break;
    const double f = frequency * (1.0 + (glide - 1.0) * std::min(1.0, t / length));
    // Summing the phase step by step keeps the wave unbroken while the pitch glides.
    phase += kTwoPi * f / kRate;
    const double envelope = std::min(1.0, t / attack) * std::exp(-t / decay);
    out[i] += amplitude * envelope * std::sin(phase);
  }
}

void AddWhoosh(std::vector<double>& out, double start, double length, double from, double to, double amplitude,
               Noise& noise) {
  double low = 0.0, band = 0.0;
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  const std::size_t count = static_cast<std::size_t>(length * kRate);
  for (std::size_t k = 0; k < count && first + k < out.size(); ++k) {
    const double progress = static_cast<double>(k) / count;
    // The centre moves by equal ratios, so `from` and `to` must be above zero: from 1500 to 6000
    // it passes 3000 halfway.
    const double centre = from * std::pow(to / from, progress);
    const double f = 2.0 * std::sin(std::numbers::pi * centre / kRate);
    const double high = noise.Next() - low - 0.5 * band;
    band += f * high;
    low += f * band;
    out[first + k] += amplitude * std::sin(std::numbers::pi * progress) * band;
  }
}

std::vector<double> Normalise(std::vector<double> samples, double level) {
  double peak = 0.0;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  // A silent buffer has no peak to divide by and stays silent.
  const double gain = peak > 0.0 ? level / peak : 0.0;
  for (double& s : samples) s *= gain;
  return samples;
}

std::vector<double> Finish(std::vector<double> samples, double level) {
  samples = Normalise(std::move(samples), level);
  const std::size_t fadeIn = static_cast<std::size_t>(0.001 * kRate);
  const std::size_t fadeOut = static_cast<std::size_t>(0.006 * kRate);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    double fade = 1.0;
    if (i < fadeIn) fade = static_cast<double>(i) / fadeIn;
    // The last sample comes out as exactly 0.
    if (samples.size() - i <= fadeOut) fade = std::min(fade, static_cast<double>(samples.size() - 1 - i) / fadeOut);
    samples[i] *= fade;
  }
  return samples;
}

}  // namespace SoundSynth
