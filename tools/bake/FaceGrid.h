#pragma once

#include "tools/bake/DieKind.h"

// How the faces of a kind share one texture: cell k (row by row from the top-left of
// the picture) holds the marks of face k + 1.
class FaceGrid {
 public:
  static constexpr int kCellSize = 256;  // pixels per cell side

  explicit FaceGrid(DieKind kind);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int width() const { return columns_ * kCellSize; }
  int height() const { return rows_ * kCellSize; }
  // Pixel position (origin top-left, y down) of the cell centre of face `index` (0-based).
  double CentreX(int index) const { return (index % columns_ + 0.5) * kCellSize; }
  double CentreY(int index) const { return (index / columns_ + 0.5) * kCellSize; }

 private:
  int columns_;
  int rows_;
};
