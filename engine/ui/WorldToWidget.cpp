#include "engine/ui/WorldToWidget.h"

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector4.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

constexpr float kBehind = 1e-6f;

// One axis from the world camera's normalised device coordinates to the UI camera's:
// both pass through the same screen pixels.
void NdcToNdc(float worldStart, float worldSize, float uiStart, float uiSize, float& scale, float& offset) {
  float size = uiSize > 0.0f ? uiSize : 1.0f;
  scale = worldSize / size;
  offset = (2.0f * (worldStart - uiStart) + worldSize) / size - 1.0f;
}

}  // namespace

WorldToWidget::WorldToWidget(const Camera& worldCamera, const Camera& uiCamera, const Transform* widgetParent)
    : worldToClip_(worldCamera.projectionMatrix() * worldCamera.worldToCameraMatrix()),
      right_(worldCamera.transform().right()) {
  Rect from = worldCamera.pixelRect();
  Rect to = uiCamera.pixelRect();
  float scaleX = 1.0f, offsetX = 0.0f, scaleY = 1.0f, offsetY = 0.0f;
  NdcToNdc(from.x, from.width, to.x, to.width, scaleX, offsetX);
  NdcToNdc(from.y, from.height, to.y, to.height, scaleY, offsetY);
  // The UI camera is orthographic: its view space is its normalised coordinates scaled.
  float halfHeight = uiCamera.orthographicSize;
  float halfWidth = halfHeight * uiCamera.aspect();
  Matrix4x4 ndcToView = Matrix4x4::Translate({offsetX * halfWidth, offsetY * halfHeight, -uiCamera.nearClipPlane}) *
                        Matrix4x4::Scale({scaleX * halfWidth, scaleY * halfHeight, 1.0f});
  Matrix4x4 toWorld = uiCamera.cameraToWorldMatrix() * ndcToView;
  ndcToLocal_ = widgetParent ? widgetParent->worldToLocalMatrix() * toWorld : toWorld;
}

std::optional<Vector3> WorldToWidget::Map(Vector3 world) const {
  Vector4 clip = worldToClip_ * Vector4(world, 1.0f);
  if (clip.w <= kBehind) return std::nullopt;
  Vector3 local = ndcToLocal_.MultiplyPoint3x4({clip.x / clip.w, clip.y / clip.w, 0.0f});
  return Vector3(local.x, local.y, 0.0f);
}

}  // namespace engine
