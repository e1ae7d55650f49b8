#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "tools/bake/Vec3.h"

// The six kinds of die and the face directions their readers expect, one entry per
// face number (value 1 first). The four-sided die is read at its top vertex, so its
// entries are vertex directions.
enum class DieKind { d4, d6, d8, d10, d12, d20 };

class DieKinds {
 public:
  static const std::array<DieKind, 6>& All();
  static std::string_view Name(DieKind kind);
  static int FaceCount(DieKind kind);
  static bool ReadAtVertex(DieKind kind) { return kind == DieKind::d4; }
  // The directions as listed, not normalised.
  static const std::vector<Vec3>& ReadDirections(DieKind kind);
};
