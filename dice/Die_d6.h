#pragma once

#include "dice/Die.h"

// The 6-sided die: its face directions in the model's own coordinates.
class Die_d6 : public Die {
 public:
  engine::Vector3 HitVector(int side) const override;
};
