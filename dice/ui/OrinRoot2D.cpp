/*
 * Copies the manager's scale to all three axes, writing only when x differs noticeably, and does
 * nothing without a manager.
 */
#include "dice/ui/OrinRoot2D.h"

#include "dice/ui/OrinCameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

void OrinRoot2D::UpdateScale() {
  if (!cameraManager) return;
  float s = cameraManager->GetRoot2DScale();
  if (!engine::MathUtil::Approximately(transform().localScale.x, s)) transform().localScale = engine::Vector3(s, s, s);
}
