#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

// Measures of a mono clip that say what it sounds like: its envelope and the onsets of
// its hits, how long it rings, and where its spectrum's energy lies.
class SoundAnalysis {
 public:
  static constexpr double kRate = 44100.0;
  static constexpr double kWindow = 0.002;  // envelope resolution, seconds

  explicit SoundAnalysis(const std::vector<std::int16_t>& samples) {
    for (std::int16_t s : samples) x_.push_back(s / 32768.0);
    const auto step = static_cast<std::size_t>(kWindow * kRate);
    for (std::size_t at = 0; at < x_.size(); at += step) {
      double sum = 0.0;
      std::size_t end = std::min(x_.size(), at + step);
      for (std::size_t i = at; i < end; ++i) sum += x_[i] * x_[i];
      envelope_.push_back(std::sqrt(sum / static_cast<double>(end - at)));
    }
  }

  double seconds() const { return static_cast<double>(x_.size()) / kRate; }
  double peak() const {
    double p = 0.0;
    for (double s : x_) p = std::max(p, std::abs(s));
    return p;
  }

  // Times of the hits: the envelope jumping to 2.5 times its level of the last 10 ms, above
  // a tenth of its peak, at most one per 12 ms.
  std::vector<double> Onsets() const {
    std::vector<double> onsets;
    double top = *std::max_element(envelope_.begin(), envelope_.end());
    const std::size_t look = 5, refractory = 6;
    std::size_t last = 0;
    for (std::size_t i = 0; i < envelope_.size(); ++i) {
      double before = i == 0 ? 0.0 : envelope_[i - 1];  // a clip starts from silence
      for (std::size_t k = 1; k <= look && k <= i; ++k) before = std::min(before, envelope_[i - k]);
      bool rise = envelope_[i] > 2.5 * before + 1e-9 && envelope_[i] > 0.1 * top;
      if (rise && (onsets.empty() || i - last >= refractory)) {
        onsets.push_back(static_cast<double>(i) * kWindow);
        last = i;
      }
    }
    return onsets;
  }

  // The share of the clip's energy in its first `time` seconds.
  double EnergyShareBefore(double time) const {
    double all = 0.0, early = 0.0;
    for (std::size_t i = 0; i < x_.size(); ++i) {
      all += x_[i] * x_[i];
      if (static_cast<double>(i) / kRate < time) early += x_[i] * x_[i];
    }
    return all > 0.0 ? early / all : 0.0;
  }

  // The share of envelope windows above half the loudest: small for hits, large for a hum.
  double LoudShare() const {
    double top = *std::max_element(envelope_.begin(), envelope_.end());
    auto loud = std::count_if(envelope_.begin(), envelope_.end(), [&](double e) { return e > 0.5 * top; });
    return static_cast<double>(loud) / static_cast<double>(envelope_.size());
  }

  // The power spectrum's centre of mass, in Hz.
  double Centroid() const {
    std::vector<double> power = Power();
    double weighted = 0.0, total = 0.0;
    for (std::size_t k = 1; k < power.size(); ++k) {
      weighted += power[k] * BinHz(k, power.size());
      total += power[k];
    }
    return total > 0.0 ? weighted / total : 0.0;
  }

  // The share of spectral power within `tolerance` (a fraction) of any of `tones` Hz.
  double ShareNear(const std::vector<double>& tones, double tolerance) const {
    std::vector<double> power = Power();
    double near = 0.0, total = 0.0;
    for (std::size_t k = 1; k < power.size(); ++k) {
      double hz = BinHz(k, power.size());
      total += power[k];
      if (std::any_of(tones.begin(), tones.end(), [&](double f) { return std::abs(hz - f) <= f * tolerance; }))
        near += power[k];
    }
    return total > 0.0 ? near / total : 0.0;
  }

 private:
  static double BinHz(std::size_t k, std::size_t bins) { return static_cast<double>(k) * kRate / (2.0 * static_cast<double>(bins)); }

  // |X(k)|^2 for k below Nyquist, from a radix-2 FFT of the zero-padded clip.
  std::vector<double> Power() const {
    std::size_t n = 1;
    while (n < x_.size()) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < x_.size(); ++i) a[i] = x_[i];
    for (std::size_t i = 1, j = 0; i < n; ++i) {
      std::size_t bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
      std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
      for (std::size_t i = 0; i < n; i += len) {
        std::complex<double> turn = 1.0;
        for (std::size_t k = 0; k < len / 2; ++k) {
          std::complex<double> u = a[i + k], v = a[i + k + len / 2] * turn;
          a[i + k] = u + v;
          a[i + k + len / 2] = u - v;
          turn *= w;
        }
      }
    }
    std::vector<double> power(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) power[k] = std::norm(a[k]);
    return power;
  }

  std::vector<double> x_;
  std::vector<double> envelope_;
};
