/*
 * Start records the places, scale and field of view the scene came with, and Refresh computes from
 * those records, not from the current values, so repeated screen changes do not add up.
 */
#include "dice/Dice3DOffset.h"

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"

namespace {

// Width / height at or below which a portrait screen counts as tall (10:16).
constexpr float kTallScreenRatio = 0.625f;

}  // namespace

void Dice3DOffset::MoveX(engine::Transform& t, engine::Vector3 position, float offsetX) {
  t.localPosition = position + engine::Vector3(offsetX, 0.0f, 0.0f);
}

void Dice3DOffset::Start() {
  if (wallRight) defaultRight_ = wallRight->transform().localPosition;
  if (wallLeft) defaultLeft_ = wallLeft->transform().localPosition;
  if (plane) defaultPlaneScale_ = plane->transform().localScale.x;
  if (camera3D) defaultFov_ = camera3D->fieldOfView;
  Refresh();
}

void Dice3DOffset::Refresh() {
  screenWidth_ = engine::Screen::width();
  screenHeight_ = engine::Screen::height();
  // The height test comes first to avoid a division by zero. 1080 x 1920 gives 0.5625 and is tall;
  // 1536 x 2048 gives 0.75 and is not.
  bool tall = screenHeight_ > 0 &&
              static_cast<float>(screenWidth_) / static_cast<float>(screenHeight_) <= kTallScreenRatio;
  float offset = tall ? wallOffset : 0.0f;
  float scale = tall ? defaultPlaneScale_ + planeScaleOffset : defaultPlaneScale_;
  float fov = tall ? defaultFov_ + fovOffset : defaultFov_;
  if (camera3D) camera3D->fieldOfView = fov;
  if (plane) plane->transform().localScale = engine::Vector3(scale, 1.0f, scale);
  // The two walls take opposite signs, so the default 0.2 moves each outward by that much in its
  // own mount.
  if (wallLeft) MoveX(wallLeft->transform(), defaultLeft_, -offset);
  if (wallRight) MoveX(wallRight->transform(), defaultRight_, offset);
}

void Dice3DOffset::Update() {
  if (engine::Screen::width() != screenWidth_ || engine::Screen::height() != screenHeight_) Refresh();
}
