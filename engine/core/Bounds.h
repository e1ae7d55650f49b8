/*
 * Stores a box as centre and half size and derives its corners on demand; growing it goes through
 * the corners and back.
 */
#pragma once

#include <algorithm>

#include "engine/core/Vector3.h"

namespace engine {

// Axis-aligned box given by its centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // Takes the full size but stores half: size (2, 4, 6) gives extents (1, 2, 3).
  constexpr Bounds(Vector3 centerValue, Vector3 size) : center(centerValue), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  static Bounds FromMinMax(Vector3 low, Vector3 high) { return Bounds((low + high) * 0.5f, high - low); }
  // The centre moves as well: on x, a box from 0 to 2 given point 6 spans 0 to 6, with centre 3
  // and extent 3.
  void Encapsulate(Vector3 point) {
    Vector3 low = min();
    Vector3 high = max();
    *this = FromMinMax({std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)},
                       {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)});
  }
  constexpr bool Contains(Vector3 p) const {
    Vector3 low = min();
    Vector3 high = max();
    // Points on a face count as inside.
    return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z && p.z <= high.z;
  }
};

}  // namespace engine
