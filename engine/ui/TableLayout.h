#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Places its active children in rows of `columns` cells sized to their widgets: each
// column as wide as its widest child, each row as high as its highest, `padding` around
// every cell. Children are laid out from the table's origin rightwards and downwards.
class TableLayout : public Component {
 public:
  int columns = 0;  // 0: one row
  Vector2 padding;
  bool sorted = false;
  bool hideInactive = true;
  bool repositionNow = false;

  void Reposition();

 protected:
  void Update() override;
};

}  // namespace engine
