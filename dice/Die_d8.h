#pragma once

#include "dice/Die.h"

// The 8-sided die: its face directions in the model's own coordinates.
class Die_d8 : public Die {
 public:
  engine::Vector3 HitVector(int side) const override;
};
