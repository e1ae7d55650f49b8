#pragma once

#include <array>
#include <string>

#include "tools/bake/Canvas.h"

// One picture of the UI atlas with its nine-slice borders (left, bottom, right, top;
// all zero for a picture that only scales).
struct Sprite {
  std::string name;
  Canvas picture;
  std::array<int, 4> border{0, 0, 0, 0};
};
