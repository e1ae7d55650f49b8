#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

// Lines drawn for debugging for a given time; the renderer draws what is listed.
class DebugDraw {
 public:
  struct Line {
    Vector3 start;
    Vector3 end;
    Color color;
    double expires;
    bool depthTest;
  };

  static void AddLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest, double now);
  // Drops the lines whose time has passed; a line of duration 0 lasts one frame.
  static void Expire(double now);
  static const std::vector<Line>& lines();
  static void Clear();
};

}  // namespace engine
