#pragma once

#include "engine/core/Vector3.h"

// Places icons of one size in rows: the first centre half an icon in from `left` at `top`;
// each next icon one width to the right, and a new row one height lower when that icon
// would end more than `rowWidth` from `left`. History rows and bookmark cards share it.
class IconRowLayout {
 public:
  IconRowLayout(float left, float top, float iconWidth, float iconHeight, float rowWidth);

  // The centre of the next icon.
  engine::Vector3 Next();
  // Rows holding at least one icon so far.
  int rowCount() const { return count_ == 0 ? 0 : row_ + 1; }
  int iconCount() const { return count_; }

 private:
  float left_;
  float iconWidth_;
  float iconHeight_;
  float rowWidth_;
  engine::Vector3 centre_;
  int count_ = 0;
  int row_ = 0;
};
