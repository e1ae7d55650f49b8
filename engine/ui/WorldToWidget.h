#pragma once

#include <optional>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class Transform;

// Where points of the 3D scene seen by `worldCamera` appear in the local units of a UI
// object (`widgetParent`, under the orthographic `uiCamera`): x and y, z 0. Both cameras'
// matrices are taken once, so a loop over many points (buttons or marks that follow dice)
// pays two matrix products a point instead of two camera conversions and an inverse.
// Valid for the frame it was made in: cameras, screen and parent may move afterwards.
class WorldToWidget {
 public:
  WorldToWidget(const Camera& worldCamera, const Camera& uiCamera, const Transform* widgetParent);

  // None when the point lies behind the world camera.
  std::optional<Vector3> Map(Vector3 world) const;
  // The world camera's right, for measuring how large something appears.
  Vector3 worldCameraRight() const { return right_; }

 private:
  Matrix4x4 worldToClip_;
  Matrix4x4 ndcToLocal_;
  Vector3 right_;
};

}  // namespace engine
