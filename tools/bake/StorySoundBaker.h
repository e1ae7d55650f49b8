#pragma once

#include <string>
#include <vector>

#include "tools/bake/OutputTree.h"

// Synthesises the sample story's music and sound effects: a slow title theme and a
// lighter story theme, each a whole number of bars whose ringing tails wrap round into
// the start so that the loop has no seam (Story/Sound/BGM/), and a wind chime and a
// shooting star (Story/Sound/SE/).
class StorySoundBaker {
 public:
  struct Sound {
    std::string path;  // in the asset tree
    std::vector<double> samples;  // mono, WavFile::kSampleRate
  };

  static std::vector<Sound> Synthesise();
  static void Bake(const OutputTree& out);
};
