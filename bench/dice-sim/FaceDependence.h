#pragma once

#include <cstdint>
#include <vector>

#include "ChiSquare.h"

// Whether a die's face foretells its next face: from the table of (face, next face) pairs of
// one kind of die, the rate at which a roll repeats the face before it against the rate that
// independent rolls with the same face counts would give, and Pearson's test of independence
// of the whole table. A fair die forgets its last face; a roll that starts every spin about
// the same axis from the face it rested on does not.
struct FaceDependence {
  std::int64_t transitions = 0;
  std::int64_t repeats = 0;
  double repeatRate = 0.0;
  double chanceRate = 0.0;  // sum over faces of P(face) * P(next face = face)
  double repeatZ = 0.0;     // standard errors of the repeat count above chance
  ChiSquare table;          // independence of face and next face, (F - 1)^2 degrees of freedom

  // `pairs[from][to]` counts the rolls that showed face `to` after face `from`.
  static FaceDependence Of(const std::vector<std::vector<std::int64_t>>& pairs);
  // The repeat rate or the table departs from independence by more than `sigmas` standard
  // errors (the table's p value set against the normal tail of `sigmas`, both sides).
  bool Beyond(double sigmas) const;
};
