/*
 * Sizes a nearly square grid: 20 faces give 5 columns and 4 rows.
 */
#include "tools/bake/FaceGrid.h"

#include <cmath>

FaceGrid::FaceGrid(DieKind kind) {
  const int faces = DieKinds::FaceCount(kind);
  columns_ = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(faces))));
  rows_ = (faces + columns_ - 1) / columns_;
}
