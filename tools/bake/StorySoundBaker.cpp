#include "tools/bake/StorySoundBaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "tools/bake/SoundSynth.h"
#include "tools/bake/WavFile.h"

namespace {

using namespace SoundSynth;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Music sits under the voices and effects (about -6 dB).
constexpr double kMusicPeak = 0.5;

double Pitch(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// How a note sounds: the partials (ratio, level) of one voice and its envelope.
struct Timbre {
  std::vector<std::pair<double, double>> partials;
  double attack;   // seconds to full level
  double decay;    // exponential decay time while held
  double release;  // seconds to silence after the note's length
};

const Timbre kBell{{{1.0, 1.0}, {2.0, 0.25}, {3.01, 0.08}}, 0.004, 0.9, 0.6};
const Timbre kPad{{{1.0, 0.6}, {1.004, 0.6}, {2.0, 0.12}, {0.998, 0.5}}, 0.35, 8.0, 0.5};
const Timbre kPluck{{{1.0, 1.0}, {2.0, 0.4}, {3.0, 0.15}}, 0.003, 0.25, 0.12};
const Timbre kBass{{{1.0, 1.0}, {2.0, 0.2}}, 0.02, 1.5, 0.2};

// A loop of whole bars: a note that rings past the end goes on at the start.
class Loop {
 public:
  Loop(double beatsPerMinute, int beats) : beat_(60.0 / beatsPerMinute), samples_(static_cast<std::size_t>(beats * beat_ * kRate), 0.0) {}

  // A note at `beat` (counted from 0) held for `beats`.
  void Note(const Timbre& timbre, int midiNote, double beat, double beats, double level) {
    const double frequency = Pitch(midiNote);
    const double held = beats * beat_;
    const std::size_t first = static_cast<std::size_t>(beat * beat_ * kRate);
    const std::size_t count = static_cast<std::size_t>((held + timbre.release) * kRate);
    for (std::size_t k = 0; k < count; ++k) {
      const double t = k / kRate;
      double envelope = std::min(1.0, t / timbre.attack) * std::exp(-t / timbre.decay);
      if (t > held) envelope *= std::max(0.0, 1.0 - (t - held) / timbre.release);
      double value = 0.0;
      for (auto [ratio, partial] : timbre.partials) value += partial * std::sin(kTwoPi * frequency * ratio * t);
      samples_[(first + k) % samples_.size()] += level * envelope * value;
    }
  }

  void Chord(const Timbre& timbre, std::initializer_list<int> notes, double beat, double beats, double level) {
    for (int note : notes) Note(timbre, note, beat, beats, level);
  }

  std::vector<double> Take() { return std::move(samples_); }

 private:
  double beat_;
  std::vector<double> samples_;
};

// Midi notes of the melodies; 0 rests.
struct Step {
  int note;
  double beats;
};

void Melody(Loop& loop, const Timbre& timbre, const std::vector<Step>& steps, double level) {
  double beat = 0.0;
  for (const Step& step : steps) {
    if (step.note > 0) loop.Note(timbre, step.note, beat, step.beats, level);
    beat += step.beats;
  }
}

// D major, slow: pads on D, B minor, G and A under a bell melody; 16 beats at 72 per minute.
std::vector<double> TitleTheme() {
  Loop loop(72.0, 16);
  const std::initializer_list<int> chords[] = {{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}};
  const int roots[] = {38, 35, 31, 33};
  for (int bar = 0; bar < 4; ++bar) {
    loop.Chord(kPad, chords[bar], bar * 4.0, 3.8, 0.22);
    loop.Note(kBass, roots[bar], bar * 4.0, 3.5, 0.5);
  }
  Melody(loop, kBell,
         {{78, 1.5}, {76, 0.5}, {74, 1}, {69, 1}, {71, 1.5}, {74, 0.5}, {78, 2}, {79, 1.5}, {78, 0.5}, {74, 1},
          {71, 1}, {76, 3}, {0, 1}},
         0.35);
  return loop.Take();
}

// C major, walking: plucked arpeggios in eighths over C, A minor, F and G, a soft bell
// line on top; 16 beats at 96 per minute.
std::vector<double> StoryTheme() {
  Loop loop(96.0, 16);
  const std::vector<int> arpeggios[] = {{48, 55, 60, 64}, {45, 52, 57, 60}, {41, 48, 53, 57}, {43, 50, 55, 59}};
  for (int bar = 0; bar < 4; ++bar) {
    for (int eighth = 0; eighth < 8; ++eighth) {
      const auto& notes = arpeggios[bar];
      const int note = notes[eighth < 4 ? eighth : 7 - eighth] + 12;
      loop.Note(kPluck, note, bar * 4.0 + eighth * 0.5, 0.45, 0.3);
    }
    loop.Note(kBass, arpeggios[bar][0] - 12, bar * 4.0, 1.8, 0.45);
    loop.Note(kBass, arpeggios[bar][1] - 12, bar * 4.0 + 2.0, 1.8, 0.35);
  }
  Melody(loop, kBell, {{72, 1}, {74, 1}, {76, 2}, {72, 1}, {69, 1}, {72, 2}, {69, 1}, {72, 1}, {77, 2}, {74, 3}, {0, 1}},
         0.22);
  return loop.Take();
}

// A glass wind chime struck twice by its paper strip: inharmonic partials ringing long.
std::vector<double> WindChime() {
  auto out = Silence(2.2);
  for (auto [start, base, level] : {std::tuple{0.0, 2637.0, 1.0}, std::tuple{0.16, 2794.0, 0.7}}) {
    AddTone(out, start, base, level, 0.35, 1.0, 0.001);
    AddTone(out, start, base * 2.76, level * 0.35, 0.12, 1.0, 0.001);
    AddTone(out, start, base * 5.40, level * 0.12, 0.05, 1.0, 0.001);
  }
  return out;
}

// A shooting star: a rising sweep of air and a shower of short high glints gliding down.
std::vector<double> ShootingStar() {
  Noise noise(61);
  auto out = Silence(1.4);
  AddWhoosh(out, 0.0, 0.9, 1500.0, 6000.0, 0.5, noise);
  for (int i = 0; i < 16; ++i) {
    const double start = 0.05 + i * 0.05 + noise.Range(0.0, 0.02);
    AddTone(out, start, noise.Range(2500.0, 5200.0), noise.Range(0.25, 0.6), 0.06, 0.8, 0.001);
  }
  return out;
}

}  // namespace

std::vector<StorySoundBaker::Sound> StorySoundBaker::Synthesise() {
  return {
      {"Story/Sound/BGM/title_theme.wav", Normalise(TitleTheme(), kMusicPeak)},
      {"Story/Sound/BGM/story_theme.wav", Normalise(StoryTheme(), kMusicPeak)},
      {"Story/Sound/SE/wind_chime.wav", Finish(WindChime())},
      {"Story/Sound/SE/shooting_star.wav", Finish(ShootingStar())},
  };
}

void StorySoundBaker::Bake(const OutputTree& out) {
  for (const Sound& sound : Synthesise()) out.WriteBytes(sound.path, WavFile::Encode(sound.samples));
}
