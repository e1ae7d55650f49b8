#pragma once

#include <array>

// The pose each blank die is pictured in for its history icon: local Euler angles in
// degrees (x, y, z), seen by a camera looking along +z. The capture tool poses the real
// models so; the asset baker draws the history outlines in the same poses, so the two
// cannot drift apart.
struct DiceCapturePoses {
  struct Pose {
    const char* kind;
    float x;
    float y;
    float z;
  };

  // In the order of the die kinds (d4, d6, d8, d10, d12, d20).
  static constexpr std::array<Pose, 6> kPoses = {{
      {"d4", 0.0f, 0.0f, 180.0f},
      {"d6", 10.0f, 0.0f, 0.0f},
      {"d8", 90.0f, 0.0f, 0.0f},
      {"d10", 90.0f, 0.0f, 0.0f},
      {"d12", 0.0f, -180.0f, 0.0f},
      {"d20", 108.0f, 0.0f, 0.0f},
  }};
};
