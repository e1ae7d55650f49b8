#pragma once

#include <vector>

#include "tools/bake/OutputTree.h"
#include "tools/bake/Sprite.h"

// Writes Atlas/ui.png and Atlas/ui.json: {"sprites": {NAME: {x, y, w, h, border}}},
// pixel rectangles with the origin at the top-left of the picture.
class AtlasBaker {
 public:
  static void Bake(const std::vector<Sprite>& sprites, const OutputTree& out);
};
