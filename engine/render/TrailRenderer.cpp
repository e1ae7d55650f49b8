/*
 * Keeps timestamped positions in a deque, oldest at the front, and turns them into a strip of
 * triangles on request. LateUpdate drops expired points and records the current position;
 * BuildRibbon only reads them, so several cameras can each build a ribbon from the same trail.
 * Both use the scene's clock.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

// Old points would otherwise be joined by a long streak to wherever the object is enabled again.
void TrailRenderer::OnEnable() { points_.clear(); }

void TrailRenderer::LateUpdate() {
  float now = scene().time().time();
  while (!points_.empty() && now - points_.front().birthTime > time) points_.pop_front();
  // Expiry has already run, so a trail that stops emitting still fades out.
  if (!emitting) return;
  Vector3 position = transform().position();
  // Closer than minVertexDistance to the newest point, the object drags that point along
  // instead of leaving a new one; at rest the trail runs out.
  if (!points_.empty() && Vector3::Distance(points_.back().position, position) < minVertexDistance) {
    // The birth time is kept, so a dragged point still ages and expires.
    points_.back().position = position;
  } else {
    points_.push_back({position, now});
  }
}

void TrailRenderer::BuildRibbon(Vector3 eye, std::vector<Vector3>& positions, std::vector<Color>& colors) const {
  // A segment needs two points, and `time` is a divisor below.
  if (points_.size() < 2 || time <= 0.0f) return;
  float now = scene().time().time();
  auto count = points_.size();
  std::vector<Vector3> left(count);
  std::vector<Vector3> right(count);
  std::vector<Color> tint(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3& p = points_[i].position;
    // Inner points take their direction from both neighbours, the ends from their single one. With
    // 3 points the differences are p1 - p0, p2 - p0 and p2 - p1.
    Vector3 along = points_[std::min(i + 1, count - 1)].position - points_[i == 0 ? 0 : i - 1].position;
    // The cross product is perpendicular to both the trail and the line to the eye, which turns
    // the ribbon's flat side to the camera.
    Vector3 side = Vector3::Cross(along, eye - p).normalized();
    // 0 at the head (newest), 1 where the point is about to expire.
    float age = std::clamp((now - points_[i].birthTime) / time, 0.0f, 1.0f);
    // With the default widths 0.3 and 0, an age of 0.5 gives a width of 0.15, so 0.075 to either
    // side.
    float halfWidth = MathUtil::LerpUnclamped(startWidth, endWidth, age) * 0.5f;
    left[i] = p - side * halfWidth;
    right[i] = p + side * halfWidth;
    tint[i] = Color(color.r, color.g, color.b, color.a * (1.0f - age));
  }
  for (std::size_t i = 0; i + 1 < count; ++i) {
    // Both triangles share the left[i] to right[i + 1] diagonal. `shade` must list the same
    // corners in the same order.
    const Vector3 quad[6] = {left[i], right[i], right[i + 1], left[i], right[i + 1], left[i + 1]};
    const Color shade[6] = {tint[i], tint[i], tint[i + 1], tint[i], tint[i + 1], tint[i + 1]};
    positions.insert(positions.end(), std::begin(quad), std::end(quad));
    colors.insert(colors.end(), std::begin(shade), std::end(shade));
  }
}

std::vector<TrailRenderer*> TrailRenderer::All(Scene& scene) {
  auto trails = scene.FindObjectsOfType<TrailRenderer>();
  std::erase_if(trails, [](const TrailRenderer* trail) { return !trail->isActiveAndEnabled(); });
  return trails;
}

}  // namespace engine
