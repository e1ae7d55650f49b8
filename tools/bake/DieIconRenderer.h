#pragma once

#include <optional>

#include "tools/bake/Canvas.h"
#include "tools/bake/DieModel.h"
#include "tools/bake/Mat3.h"

// Draws a die as a small lit picture (orthographic, flat faces with their marks) for
// the picker icons and the blank history outlines of the UI atlas.
class DieIconRenderer {
 public:
  struct Look {
    Rgba body;                    // alpha below 1 for a clear body
    Rgba ink;
    const Canvas* marks = nullptr;  // the kind's face marks (white coverage), none for a blank die
    double exposure = 1.0;          // light multiplier
  };

  explicit DieIconRenderer(const DieModel& model) : model_(model) {}

  // The die turned so that face `value` looks at the viewer with its up (turned by
  // `turn` radians towards its left) upright, then tilted by the given angles (radians)
  // about the view's x and y axes.
  Mat3 FacePose(int value, double tiltX, double tiltY, double turn = 0.0) const;
  // The die at local Euler angles (degrees, applied z, then x, then y, as the engine's
  // rotations are) seen by a camera looking along +z: the viewer's right is -x, its eye
  // on the -z side.
  static Mat3 EulerPose(double xDegrees, double yDegrees, double zDegrees);

  // Paints the die into the square of side `size` at (x, y) of `canvas`, as large as
  // the square allows.
  void Render(Canvas& canvas, int x, int y, int size, const Mat3& pose, const Look& look) const;

 private:
  struct Hit {
    int face;
    Vec3 point;  // model space
  };
  std::optional<Hit> Cast(const Vec3& origin, const Vec3& direction) const;
  Rgba ShadeHit(const Hit& hit, const Mat3& pose, const Look& look) const;
  double EdgeDistance(const Hit& hit) const;

  const DieModel& model_;
};
