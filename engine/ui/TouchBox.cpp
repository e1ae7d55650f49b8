/*
 * Finds where a ray or a camera's screen meets a box in an object's local space. Enabling and
 * disabling a box adds it to and removes it from one list shared by all scenes, which ActiveBoxes
 * filters by scene. Raycast and ScreenRect both look up the enclosing panel and cut the result to
 * its clip area.
 */
#include "engine/ui/TouchBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetPanel.h"

namespace engine {

namespace {

std::vector<TouchBox*>& registry() {
  static std::vector<TouchBox*> boxes;
  return boxes;
}

// A flat box (zero depth) still catches rays: it gets a sliver of thickness.
constexpr float kMinimumHalfDepth = 1e-3f;

}  // namespace

std::optional<float> TouchBox::Raycast(const Ray& worldRay) const {
  const Transform& t = transform();
  Matrix4x4 toLocal = t.worldToLocalMatrix();
  Vector3 origin = toLocal.MultiplyPoint3x4(worldRay.origin);
  Vector3 direction = toLocal.MultiplyVector(worldRay.direction);
  float half[3] = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::max(std::fabs(size.z) * 0.5f, kMinimumHalfDepth)};
  float o[3] = {origin.x - center.x, origin.y - center.y, origin.z - center.z};
  float d[3] = {direction.x, direction.y, direction.z};
  float enter = -1e30f;
  float leave = 1e30f;
  // Each axis narrows the stretch of the ray that lies inside the box. With half 50, origin -80
  // and direction 2 the axis is entered at 15 and left at 65; the ray misses once the latest entry
  // lies past the earliest exit.
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them, and dividing by its direction would
    // give infinity or NaN. It can hit only if it starts between them.
    if (std::fabs(d[axis]) < 1e-12f) {
      if (o[axis] < -half[axis] || o[axis] > half[axis]) return std::nullopt;
      continue;
    }
    float a = (-half[axis] - o[axis]) / d[axis];
    float b = (half[axis] - o[axis]) / d[axis];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return std::nullopt;
  }
  // The box ends behind the ray's start. A start inside the box passes, and its negative entry
  // becomes distance 0 below.
  if (leave < 0.0f) return std::nullopt;
  // The local ray's parameter is the world ray's: the direction was mapped, not normalised.
  float localT = std::max(enter, 0.0f);
  Vector3 worldHit = worldRay.GetPoint(localT);
  // Only the entry point is tested against the panel, so a box partly scrolled out is still hit on
  // its visible part.
  if (const WidgetPanel* panel = gameObject().GetComponentInParent<WidgetPanel>(); panel && !panel->Contains(worldHit)) {
    return std::nullopt;
  }
  return localT;
}

std::optional<Rect> TouchBox::ScreenRect(const Camera& camera) const {
  const Transform& t = transform();
  float halfX = std::fabs(size.x) * 0.5f;
  float halfY = std::fabs(size.y) * 0.5f;
  std::array<Vector3, 4> corners = {
      t.TransformPoint(center + Vector3(-halfX, -halfY, 0.0f)), t.TransformPoint(center + Vector3(halfX, -halfY, 0.0f)),
      t.TransformPoint(center + Vector3(halfX, halfY, 0.0f)), t.TransformPoint(center + Vector3(-halfX, halfY, 0.0f))};
  // The centre's depth decides for the whole box, before the corners are projected.
  if (camera.WorldToScreenPoint(t.TransformPoint(center)).z <= 0.0f) return std::nullopt;
  Rect shown = camera.WorldToScreenBounds(corners).Intersection(camera.pixelRect());
  if (const WidgetPanel* panel = gameObject().GetComponentInParent<WidgetPanel>()) {
    if (std::optional<Rect> clip = panel->ScreenClip(camera)) shown = shown.Intersection(*clip);
  }
  if (shown.width <= 0.0f || shown.height <= 0.0f) return std::nullopt;
  return shown;
}

std::vector<TouchBox*> TouchBox::ActiveBoxes(const Scene& scene) {
  std::vector<TouchBox*> found;
  for (TouchBox* box : registry()) {
    if (&box->scene() == &scene) found.push_back(box);
  }
  return found;
}

void TouchBox::OnEnable() { registry().push_back(this); }

void TouchBox::OnDisable() { std::erase(registry(), this); }

}  // namespace engine
