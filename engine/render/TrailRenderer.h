#pragma once

#include <deque>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class Scene;

// A ribbon behind a moving object: it records the object's world position every frame
// (after the updates) and each point fades out over `time` seconds of scene time, its
// width going from `startWidth` at the head to `endWidth` at the tail. The ribbon faces
// the camera that draws it.
class TrailRenderer : public Component {
 public:
  float time = 0.3f;
  float startWidth = 0.3f;
  float endWidth = 0.0f;
  Color color{1, 1, 1, 0.5f};
  bool emitting = true;
  float minVertexDistance = 0.05f;

  struct Point {
    Vector3 position;
    float birthTime;
  };

  void Clear() { points_.clear(); }
  const std::deque<Point>& points() const { return points_; }
  // Ribbon triangles as a camera at `eye` sees them: positions and colours, 6 per segment.
  void BuildRibbon(Vector3 eye, std::vector<Vector3>& positions, std::vector<Color>& colors) const;

  // Enabled trails on active objects, in tree order.
  static std::vector<TrailRenderer*> All(Scene& scene);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  std::deque<Point> points_;
};

}  // namespace engine
