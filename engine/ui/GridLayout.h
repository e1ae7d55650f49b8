#pragma once

#include "engine/core/Component.h"

namespace engine {

// Places its active children on a grid of fixed cells, left to right then top to bottom
// (or top to bottom then left to right), when asked: `Reposition()` now, or
// `repositionNow` on the next update.
class GridLayout : public Component {
 public:
  enum class Arrangement { Horizontal, Vertical };

  Arrangement arrangement = Arrangement::Horizontal;
  float cellWidth = 200.0f;
  float cellHeight = 200.0f;
  int maxPerLine = 0;  // 0: one line
  bool sorted = false;  // by name, else in child order
  bool hideInactive = true;
  bool repositionNow = false;

  void Reposition();

 protected:
  void Update() override;
};

}  // namespace engine
