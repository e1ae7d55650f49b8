#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class Scene;

// The touch area of a control: a box in the object's local units. The UI camera's ray
// test finds the nearest box under a screen point; the box's object then receives the
// press, click and drag events. A box without any handler simply blocks the ray, which
// is how a full-screen filter keeps touches from the controls behind it.
class TouchBox : public Component {
 public:
  Vector3 center;
  Vector3 size{100.0f, 100.0f, 0.0f};

  // Distance along the world ray to where it enters the box, when it does and the point
  // is inside the clip rectangle of the box's panel.
  std::optional<float> Raycast(const Ray& worldRay) const;
  // The part of the box a finger can reach through `camera`: its screen rectangle (pixels,
  // origin lower left) cut to the camera's viewport and to the clip rectangle of its panel;
  // none when nothing of it is left or it lies behind the camera.
  std::optional<Rect> ScreenRect(const Camera& camera) const;

  static std::vector<TouchBox*> ActiveBoxes(const Scene& scene);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
