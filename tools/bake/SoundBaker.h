#pragma once

#include <string>
#include <vector>

#include "tools/bake/OutputTree.h"

// Synthesises the sound effects of the dice screens, one per effect name of the sound
// manager (Sounds/DECIDE.wav … Sounds/CLEAR.wav): buttons, pages, the rattle of dice
// held in the hand, the clatter of a throw, the chime of a result.
class SoundBaker {
 public:
  struct Effect {
    std::string name;
    std::vector<double> samples;  // mono, WavFile::kSampleRate, peak normalised
  };

  static std::vector<Effect> Synthesise();
  static void Bake(const OutputTree& out);
};
