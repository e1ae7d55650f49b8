#pragma once

#include "dice/Die.h"

// The 12-sided die: its face directions in the model's own coordinates.
class Die_d12 : public Die {
 public:
  engine::Vector3 HitVector(int side) const override;
};
