/*
 * Copies the camera manager's 2D scale and virtual height into the UI root.
 */
#include "dice/ui/OrinUIRoot.h"

#include "dice/ui/OrinCameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

void OrinUIRoot::UpdateScale() {
  if (!cameraManager) return;
  float s = cameraManager->GetRoot2DScale();
  // Only x is compared because the scale is written uniformly to all three axes.
  if (!engine::MathUtil::Approximately(transform().localScale.x, s)) transform().localScale = engine::Vector3(s, s, s);
  if (manualHeight != cameraManager->currentHeight) manualHeight = cameraManager->currentHeight;
  if (scalingStyle != Scaling::FixedSize) scalingStyle = Scaling::FixedSize;
}
