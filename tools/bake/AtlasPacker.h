#pragma once

#include <vector>

#include "tools/bake/Sprite.h"

// Places sprites on one sheet in shelves, tallest first (then by name, so that the
// result never depends on the order they were drawn in), with a gutter between them.
class AtlasPacker {
 public:
  struct Placement {
    const Sprite* sprite;
    int x, y;  // top-left corner in the sheet
  };

  static constexpr int kSheetWidth = 1024;
  static constexpr int kGutter = 4;  // pixels between sprites; half of it repeats the sprite's edge

  explicit AtlasPacker(const std::vector<Sprite>& sprites);

  const std::vector<Placement>& placements() const { return placements_; }
  int height() const { return height_; }
  // The sheet with every sprite drawn in place and its edge pixels repeated into the gutter.
  Canvas Compose() const;

 private:
  std::vector<Placement> placements_;
  int height_ = 0;
};
