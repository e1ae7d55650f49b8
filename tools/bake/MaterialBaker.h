#pragma once

#include "tools/bake/OutputTree.h"

// Writes the materials the catalog asks for by name: opaque bodies per kind, colour and
// marking, clear bodies per colour, the markings of clear dice, and the blank "diffuse".
class MaterialBaker {
 public:
  static void Bake(const OutputTree& out);
};
