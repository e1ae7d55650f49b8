#pragma once

#include <vector>

#include "tools/bake/Mat3.h"

// Turns an ideal set of unit directions so that it matches a listed set as closely as
// possible (least squares), finding which ideal direction stands for which listed one.
class SolidFit {
 public:
  struct Result {
    Mat3 rotation;
    std::vector<Vec3> directions;  // the turned ideal directions, in the order of the listed ones
    double residual = 0.0;         // sum of squared distances to the normalised listed directions
  };

  // Fails (std::runtime_error) when no turn pairs the two sets one to one.
  static Result Fit(const std::vector<Vec3>& ideal, const std::vector<Vec3>& listed);

  // The rotation that best turns each `from[i]` onto `to[i]` (Horn's quaternion method).
  static Mat3 BestRotation(const std::vector<Vec3>& from, const std::vector<Vec3>& to);
};
