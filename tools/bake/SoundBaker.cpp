#include "tools/bake/SoundBaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/bake/SoundSynth.h"
#include "tools/bake/WavFile.h"

namespace {

using namespace SoundSynth;

// The buttons' clicks sit well under the dice (about -9 dB): a tap should be felt, not heard
// over the table.
constexpr double kSoftPeak = 0.35;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One hard plastic knock: a few inharmonic ringing modes and a tick of noise.
void AddClack(std::vector<double>& out, double start, double amplitude, Noise& noise) {
  const double base = noise.Range(2200.0, 3400.0);
  for (double ratio : {1.0, 1.59, 2.31, 3.07})
    AddTone(out, start, base * ratio * noise.Range(0.97, 1.03), amplitude / ratio, noise.Range(0.006, 0.012), 1.0, 0.0003);
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  for (std::size_t i = first; i < std::min(out.size(), first + 90); ++i)
    out[i] += amplitude * 0.5 * noise.Next() * std::exp(-static_cast<double>(i - first) / 20.0);
}

// The body of the table answering a hit: a short low thump.
void AddThump(std::vector<double>& out, double start, double amplitude) {
  AddTone(out, start, 170.0, amplitude, 0.025, 0.8, 0.001);
  AddTone(out, start, 340.0, amplitude * 0.4, 0.015, 0.85, 0.001);
}

// A soft click, as of a fingertip on a plastic key: a breath of low-passed noise and a
// short knock at `body` Hz with one overtone; nothing rings past a few milliseconds.
void AddClick(std::vector<double>& out, double start, double body, double amplitude, Noise& noise) {
  AddTone(out, start, body, amplitude * 0.8, 0.006, 0.95, 0.0004);
  AddTone(out, start, body * 2.3, amplitude * 0.25, 0.003, 1.0, 0.0004);
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  const double smoothing = 1.0 - std::exp(-kTwoPi * 3000.0 / kRate);  // one pole near 3 kHz
  double low = 0.0;
  for (std::size_t i = first; i < std::min(out.size(), first + static_cast<std::size_t>(0.006 * kRate)); ++i) {
    low += smoothing * (noise.Next() - low);
    out[i] += amplitude * 0.6 * low * std::exp(-static_cast<double>(i - first) / (0.0015 * kRate));
  }
}

// The buttons: soft clicks told apart by pitch and by what follows them.
std::vector<double> Decide() {
  Noise noise(1);
  auto out = Silence(0.08);
  AddClick(out, 0.0, 1150.0, 1.0, noise);
  return out;
}

// Lower, and twice, like a key let go.
std::vector<double> Cancel() {
  Noise noise(2);
  auto out = Silence(0.12);
  AddClick(out, 0.0, 720.0, 1.0, noise);
  AddClick(out, 0.045, 560.0, 0.6, noise);
  return out;
}

// A click with a short paper swish rising after it (open) or falling into it (close).
std::vector<double> Page(bool open) {
  Noise noise(open ? 11 : 12);
  auto out = Silence(0.14);
  if (open) {
    AddClick(out, 0.0, 950.0, 1.0, noise);
    AddWhoosh(out, 0.008, 0.09, 900.0, 2600.0, 0.35, noise);
  } else {
    AddWhoosh(out, 0.0, 0.09, 2600.0, 900.0, 0.35, noise);
    AddClick(out, 0.075, 800.0, 1.0, noise);
  }
  return out;
}

// Dice shaken in the closed hand: knocks at uneven times, some louder. The clip is a
// little longer than the 0.2 s it is repeated at, so that repeats overlap into one rattle.
std::vector<double> DiceRolling() {
  Noise noise(21);
  auto out = Silence(0.3);
  double t = 0.004;
  while (t < 0.24) {
    AddClack(out, t, noise.Range(0.35, 1.0), noise);
    t += noise.Range(0.018, 0.05);
  }
  return out;
}

// Dice thrown on the table: a hard first landing, then bounces coming quicker and softer,
// and the knocks of dice against each other.
std::vector<double> DiceRoll() {
  Noise noise(31);
  auto out = Silence(0.65);
  double t = 0.005, gap = 0.15, level = 1.0;
  while (level > 0.08 && t < 0.8) {
    AddThump(out, t, level * 0.9);
    AddClack(out, t + 0.001, level, noise);
    if (noise.Next() > 0.0) AddClack(out, t + noise.Range(0.01, 0.04), level * 0.5, noise);
    t += gap * noise.Range(0.85, 1.15);
    gap *= 0.72;
    level *= 0.72;
  }
  return out;
}

// A bright rising triad with bell-like overtones.
std::vector<double> ResultView() {
  auto out = Silence(0.75);
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int i = 0; i < 4; ++i) {
    const double start = i * 0.055;
    AddTone(out, start, notes[i], 1.0, 0.18, 1.0, 0.003);
    AddTone(out, start, notes[i] * 2.76, 0.18, 0.06, 1.0, 0.002);
  }
  return out;
}

// A latch: a light click and a firmer one just after.
std::vector<double> Lock() {
  Noise noise(41);
  auto out = Silence(0.1);
  AddClick(out, 0.0, 1350.0, 0.7, noise);
  AddClick(out, 0.035, 900.0, 1.0, noise);
  return out;
}

// Sweeping the table clear: a click and a soft falling swish.
std::vector<double> Clear() {
  Noise noise(51);
  auto out = Silence(0.2);
  AddClick(out, 0.0, 1000.0, 1.0, noise);
  AddWhoosh(out, 0.01, 0.17, 3000.0, 700.0, 0.4, noise);
  return out;
}

}  // namespace

std::vector<SoundBaker::Effect> SoundBaker::Synthesise() {
  return {
      {"DECIDE", Finish(Decide(), kSoftPeak)},
      {"CANCEL", Finish(Cancel(), kSoftPeak)},
      {"PAGE_OPEN", Finish(Page(true), kSoftPeak)},
      {"PAGE_CLOSE", Finish(Page(false), kSoftPeak)},
      {"DICE_ROLLING", Finish(DiceRolling())},
      {"DICE_ROLL", Finish(DiceRoll())},
      {"RESULT_VIEW", Finish(ResultView())},
      {"LOCK", Finish(Lock(), kSoftPeak)},
      {"CLEAR", Finish(Clear(), kSoftPeak)},
  };
}

void SoundBaker::Bake(const OutputTree& out) {
  for (const Effect& effect : Synthesise()) out.WriteBytes("Sounds/" + effect.name + ".wav", WavFile::Encode(effect.samples));
}
