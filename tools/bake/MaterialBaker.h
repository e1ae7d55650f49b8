#pragma once

#include <string>
#include <vector>

#include "tools/bake/OutputTree.h"

// Writes the materials the catalog asks for by name: opaque bodies per kind, colour and
// marking, clear bodies per colour, the markings of clear dice, and the blank "diffuse".
class MaterialBaker {
 public:
  // Relative paths, without ".json", of every material written.
  static std::vector<std::string> Paths();
  static void Bake(const OutputTree& out);
};
