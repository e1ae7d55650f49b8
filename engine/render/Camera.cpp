/*
 * Converts points between world, viewport and screen space, and also runs overlay drawers and
 * orders a scene's cameras. The way to the screen applies the view matrix, the projection and the
 * divide by w; the way back does without the projection matrix and rebuilds the view-space point
 * in ViewPoint. Both ways depend on the size of the render target, so their results change while a
 * TargetSizeScope is alive. Matrices are computed afresh on each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"

namespace engine {
namespace {

// One override shared by all cameras; while it is empty, the screen's size counts.
std::optional<Vector2>& TargetSizeOverride() {
  static std::optional<Vector2> size;
  return size;
}

// A right-handed view looks down -z; the camera looks along its +z, so the view turns
// half a turn about y (a rotation, never a mirror).
const Matrix4x4& HalfTurnAboutY() {
  // Negating two axes is a rotation by 180 degrees and its own inverse, so the same matrix serves
  // in both directions.
  static const Matrix4x4 turn = Matrix4x4::Scale({-1, 1, -1});
  return turn;
}

// Clamps the edges and not the size, so a rectangle partly off the screen keeps just its visible
// part: x -0.25 with width 0.5 becomes x 0 with width 0.25.
Rect ClampedToUnit(Rect r) {
  float x0 = std::clamp(r.x, 0.0f, 1.0f);
  float y0 = std::clamp(r.y, 0.0f, 1.0f);
  float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f);
  float y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

}  // namespace

Vector2 Camera::targetSize() {
  if (const auto& size = TargetSizeOverride()) return *size;
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Remembers the override it replaces, so scopes can nest; they must end in the reverse order of
// their creation.
Camera::TargetSizeScope::TargetSizeScope(int width, int height)
    : previous_(TargetSizeOverride().value_or(Vector2::zero())), hadPrevious_(TargetSizeOverride().has_value()) {
  TargetSizeOverride() = Vector2(static_cast<float>(width), static_cast<float>(height));
}

Camera::TargetSizeScope::~TargetSizeScope() {
  if (hadPrevious_) {
    TargetSizeOverride() = previous_;
  } else {
    TargetSizeOverride().reset();
  }
}

int Camera::AddOverlayDrawer(OverlayDrawer drawer) {
  // Handles count up from 1 and do not depend on list positions, so removing one drawer leaves the
  // other handles valid.
  int handle = nextDrawerHandle_++;
  overlayDrawers_.push_back({handle, std::move(drawer)});
  return handle;
}

void Camera::RemoveOverlayDrawer(int handle) {
  std::erase_if(overlayDrawers_, [handle](const Drawer& drawer) { return drawer.handle == handle; });
}

void Camera::RunOverlayDrawers() const {
  // A drawer may add or remove drawers; run over a copy of the list as it stood.
  auto drawers = overlayDrawers_;
  // A drawer removed during this pass still runs in it, and one added waits for the next pass.
  for (const auto& drawer : drawers) drawer.draw(*this);
}

Rect Camera::pixelRect() const {
  Vector2 size = targetSize();
  Rect unit = ClampedToUnit(rect);
  return {unit.x * size.x, unit.y * size.y, unit.width * size.x, unit.height * size.y};
}

float Camera::aspect() const {
  Rect pixels = pixelRect();
  // An empty viewport gives 1, which avoids a division by zero here and a zero-width projection
  // later.
  return pixels.height > 0.0f && pixels.width > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic) {
    return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                            nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // The scale is fixed at one, so scaling the camera's object does not distort the view.
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()) * HalfTurnAboutY();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The inverse of cameraToWorldMatrix: inverting a product swaps its factors, and the half turn
  // is its own inverse.
  return HalfTurnAboutY() * Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
  // In perspective, w reaches 0 for points level with the camera; the tiny substitute keeps the
  // division finite. The returned z is the distance ahead, negative behind the camera.
  float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewPoint(float viewportX, float viewportY, float distance, float viewAspect) const {
  float ndcX = viewportX * 2.0f - 1.0f;
  float ndcY = viewportY * 2.0f - 1.0f;
  // A perspective view widens with distance: 60 degrees at distance 10 gives a half height of
  // tan(30°) * 10, about 5.77. An orthographic one stays the same at every distance.
  float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * MathUtil::Deg2Rad) * distance;
  return {ndcX * halfHeight * viewAspect, ndcY * halfHeight, -distance};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return cameraToWorldMatrix().MultiplyPoint3x4(ViewPoint(viewport.x, viewport.y, viewport.z, aspect()));
}

std::array<Vector3, 4> Camera::ViewportCornersAtDepthOf(Vector3 world) const {
  // View space looks down -z, so the sign is turned to get a distance ahead.
  float distance = -worldToCameraMatrix().MultiplyPoint3x4(world).z;
  Matrix4x4 toWorld = cameraToWorldMatrix();
  float viewAspect = aspect();
  return {toWorld.MultiplyPoint3x4(ViewPoint(0, 0, distance, viewAspect)),
          toWorld.MultiplyPoint3x4(ViewPoint(1, 0, distance, viewAspect)),
          toWorld.MultiplyPoint3x4(ViewPoint(1, 1, distance, viewAspect)),
          toWorld.MultiplyPoint3x4(ViewPoint(0, 1, distance, viewAspect))};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Rect pixels = pixelRect();
  // An empty viewport divides by 1 instead of 0.
  float w = pixels.width > 0.0f ? pixels.width : 1.0f;
  float h = pixels.height > 0.0f ? pixels.height : 1.0f;
  return {(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  Rect pixels = pixelRect();
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Rect Camera::WorldToScreenBounds(const std::array<Vector3, 4>& world) const {
  // Starts with the limits inside out so that the first corner sets them. The result is not
  // clipped to the viewport.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const Vector3& corner : world) {
    Vector3 screen = WorldToScreenPoint(corner);
    minX = std::min(minX, screen.x);
    maxX = std::max(maxX, screen.x);
    minY = std::min(minY, screen.y);
    maxY = std::max(maxY, screen.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
  // Rays start on the near plane, not at the camera. Orthographic rays are all parallel to
  // forward; perspective ones run from the camera's position through the near point, so the near
  // distance must not be 0.
  Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return Ray(nearPoint, transform().forward());
  return Ray(nearPoint, nearPoint - transform().position());
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  Vector3 viewport = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
  return ViewportPointToRay({viewport.x, viewport.y});
}

std::vector<Camera*> Camera::allCameras(Scene& scene) {
  std::vector<Camera*> cameras = scene.FindObjectsOfType<Camera>();
  std::erase_if(cameras, [](const Camera* camera) { return !camera->isActiveAndEnabled(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Camera* Camera::main(Scene& scene) {
  // The list is already in depth order, so among several tagged cameras the one with the lowest
  // depth wins.
  auto cameras = allCameras(scene);
  for (Camera* camera : cameras) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace engine
