/*
 * Fits one camera to the screen at Awake and again whenever the screen's aspect changes.
 */
#include "dice/ui/OrinCamera2D.h"

#include "dice/ui/OrinScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"

float OrinCamera2D::CalcAspectRatio(ASPECT aspect) {
  switch (aspect) {
    case ASPECT::_9x16: return 0.5625f;
    case ASPECT::_2x3: return 0.6666667f;
    case ASPECT::_3x4: return 0.75f;
  }
  return 1.0f;
}

engine::Camera* OrinCamera2D::camera() const { return gameObject().GetComponent<engine::Camera>(); }

void OrinCamera2D::Reflesh() {
  OrinScreenLayout layout = OrinScreenLayout::ApplyTo(*this);
  // A bottom of 0 leaves both margins at the top; marginY centres the picture.
  if (engine::Camera* view = camera()) view->rect = layout.viewport(isAnchorBottom ? 0.0f : layout.marginY);
}

float OrinCamera2D::GetRoot2DScale() const {
  engine::Camera* view = camera();
  float size = view ? view->orthographicSize : 1.0f;
  // The orthographic size is half the view's height: size 1 over 960 units gives about 0.00208.
  return size * 2.0f / static_cast<float>(currentHeight);
}

void OrinCamera2D::Update() {
  // Reflesh stores the new aspect, so this fires once per change.
  if (!engine::MathUtil::Approximately(OrinScreenLayout::ScreenAspect(), screenAspectRatio)) Reflesh();
}
