/*
 * On enabling, works out how much of the virtual screen the banner takes, fits the panel's clip
 * rectangle to the rest and resets its scroll. The class refits by itself only then, so a later
 * change of banner or screen needs another ApplyClip.
 */
#include "dice/ui/OrinUIPanelClippingCamera2D.h"

#include "dice/ui/OrinCameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/WidgetPanel.h"
#include "shell/OrinADBannerView.h"

float OrinUIPanelClippingCamera2D::BannerHeight(bool hasBanner, bool loaded, float adWidth, float adHeight, int currentWidth) {
  if (!hasBanner) return 0.0f;
  auto width = static_cast<float>(currentWidth);
  // Keeps the banner's proportions: 640 x 100 pixels on a virtual width of 480 give 100 * 480 /
  // 640 = 75. The width test also prevents a division by zero.
  if (loaded && adWidth > 0.0f) return adHeight * width / adWidth;
  return width * 50.0f / 320.0f;
}

void OrinUIPanelClippingCamera2D::OnEnable() {
  if (!panel) panel = gameObject().GetComponent<engine::WidgetPanel>();
  const OrinADBannerView* banner = OrinADBannerView::GetInstance();
  int width = cameraManager ? cameraManager->CurrentWidth() : 0;
  ApplyClip(banner ? BannerHeight(true, banner->bannerView && banner->Loaded, banner->AdWidth, banner->AdHeight, width)
                   : 0.0f);
}

void OrinUIPanelClippingCamera2D::ApplyClip(float bannerHeight) {
  if (!panel || !cameraManager) return;
  // Start from the present clip so that the axis not fitted below keeps its values.
  engine::Vector2 center = panel->clipCenter;
  engine::Vector2 size = panel->clipSize;
  if (type == TYPE::VERTICAL) {
    float clipHeight = static_cast<float>(cameraManager->currentHeight + offsetSize) - bannerHeight;
    size.y = clipHeight;
    // Half the height below offsetCenter keeps the top edge there: a height of 760 with
    // offsetCenter 0 puts the centre at -380.
    center.y = static_cast<float>(offsetCenter) - clipHeight / 2.0f;
  } else {
    center.x = static_cast<float>(offsetCenter);
    size.x = static_cast<float>(cameraManager->currentWidth + offsetSize);
  }
  panel->SetClipRect(center, size);
  // The clip offset is the scrolled distance of the panel; both go back to the start.
  panel->transform().localPosition = engine::Vector3::zero();
  panel->clipOffset = engine::Vector2::zero();
}
