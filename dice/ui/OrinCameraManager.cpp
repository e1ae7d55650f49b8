/*
 * Recomputes the layout at Awake and on each change of the screen's aspect, then hands separate
 * viewports to the 2D and 3D cameras.
 */
#include "dice/ui/OrinCameraManager.h"

#include "dice/ui/OrinScreenLayout.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"

float OrinCameraManager::CalcAspectRatio(ASPECT aspect) {
  switch (aspect) {
    case ASPECT::_9x16: return 0.5625f;
    case ASPECT::_2x3: return 0.6666667f;
    case ASPECT::_3x4: return 0.75f;
    case ASPECT::_6x16: return 0.375f;
  }
  return 1.0f;
}

int OrinCameraManager::DefaultWidth() const {
  // 960 at 2:3 gives 640; fractions are cut off.
  return static_cast<int>(static_cast<float>(defaultHeight) * CalcAspectRatio(defaultAspect));
}

void OrinCameraManager::Reflesh() {
  OrinScreenLayout layout = OrinScreenLayout::ApplyTo(*this);
  // Using marginY as the bottom centres the picture between equal bars.
  SetRect2D(layout.viewport(layout.marginY));
  // The table is only ever boxed at the sides: it always fills the full height.
  SetRect3D(engine::Rect(layout.marginX, 0.0f, 1.0f - 2.0f * layout.marginX, 1.0f));
}

void OrinCameraManager::SetRect2D(engine::Rect rect) {
  for (const auto& camera : cameras2D) {
    if (!camera) continue;
    camera->rect = rect;
    // GetRoot2DScale relies on this same size, so cameras and scaled roots agree.
    camera->orthographicSize = camera2DOrthographicSize;
  }
}

void OrinCameraManager::SetRect3D(engine::Rect rect) {
  for (const auto& camera : cameras3D) {
    if (camera) camera->rect = rect;
  }
}

void OrinCameraManager::SetRects(engine::Rect rect) {
  SetRect2D(rect);
  SetRect3D(rect);
}

float OrinCameraManager::GetRoot2DScale() const {
  // Needs a Reflesh first, since currentHeight starts at 0. Size 1 with height 960 gives about
  // 0.00208.
  return camera2DOrthographicSize * 2.0f / static_cast<float>(currentHeight);
}

void OrinCameraManager::Update() {
  // Reflesh records the aspect it used, which ends the difference until the screen changes again.
  if (!engine::MathUtil::Approximately(OrinScreenLayout::ScreenAspect(), screenAspectRatio)) Reflesh();
}
