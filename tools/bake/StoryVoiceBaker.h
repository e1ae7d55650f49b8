#pragma once

#include <string>
#include <vector>

#include "tools/bake/OutputTree.h"

// Speaks the voiced lines of the sample story and of the test set with the speech
// synthesiser espeak-ng, started directly with an argument vector. Where it is not
// installed (or fails) each line becomes half a second of silence, so the build and the
// story go on without the voices.
class StoryVoiceBaker {
 public:
  struct Line {
    std::string path;      // in the asset tree
    std::string voice;     // espeak-ng voice name
    std::string text;      // what is spoken (kana for Japanese: the synthesiser reads no kanji)
    int wordsPerMinute;
  };

  static const std::vector<Line>& Lines();
  // True when every line was spoken; false when some are silent.
  static bool Bake(const OutputTree& out, const std::string& program = "espeak-ng");
};
