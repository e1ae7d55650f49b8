/*
 * Turns the banner's state into layout for one UI element. OnEnable reads the state that already
 * holds and the two bound messages bring later changes, so both routes end in OnAdEnable or
 * OnAdDisable. An anchored element needs the size of a loaded ad, so OnAdEnable may only set
 * IsWaitAdLoad, and Update then calls InitAdOffset each frame until that clears the flag.
 */
#include "shell/OrinADBannerOpt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/ui/WidgetAnchor.h"
#include "shell/AnchorOffsetY.h"
#include "shell/Debug.h"
#include "shell/OrinADBannerView.h"

void OrinADBannerOpt::BindMessages(engine::MessageTable& table) {
  table.Bind("OnAdEnable", &OrinADBannerOpt::OnAdEnable);
  table.Bind("OnAdDisable", &OrinADBannerOpt::OnAdDisable);
}

void OrinADBannerOpt::Awake() {
  if (isAnchor) anchor = gameObject().GetComponent<engine::WidgetAnchor>();
  safeAreaOffsetY = gameObject().GetComponent<AnchorOffsetY>();
}

void OrinADBannerOpt::OnEnable() {
  const OrinADBannerView* banner = OrinADBannerView::GetInstance();
  if (!banner) return;
  if (banner->IsEnable) {
    OnAdEnable();
  } else {
    OnAdDisable();
  }
}

void OrinADBannerOpt::Update() {
  if (IsWaitAdLoad) InitAdOffset();
}

// Scales the ad to the full screen width with its proportions kept: 320 x 50 on a screen 1080
// pixels wide gives 50 * 1080 / 320 = 168.75. Without a banner view the height is 0.
float OrinADBannerOpt::GetAdHeight() const {
  const OrinADBannerView* banner = OrinADBannerView::GetInstance();
  if (!banner) return 0.0f;
  return banner->AdHeight * static_cast<float>(engine::Screen::width()) / banner->AdWidth;
}

void OrinADBannerOpt::InitAdOffset() {
  const OrinADBannerView* banner = OrinADBannerView::GetInstance();
  // Returning here leaves IsWaitAdLoad as it was, so a waiting element tries again next frame.
  if (!banner || !banner->Loaded) return;
  float height = GetAdHeight();
  engine::Rect safe = engine::Screen::safeArea();
  Debug::Log("Ad Size " + std::to_string(banner->AdWidth) + " x " + std::to_string(banner->AdHeight) +
             "\n Ad Height = " + std::to_string(height) + "\n Safe Area = (x:" + std::to_string(safe.x) +
             ", y:" + std::to_string(safe.y) + ", width:" + std::to_string(safe.width) +
             ", height:" + std::to_string(safe.height) + ")");
  if (AnchorOffsetY* offset = safeAreaOffsetY.get()) {
    offset->LocalOffset = anchrOffsetHeight;
    offset->ScreenOffset = height;
    offset->Refresh();
  }
  IsWaitAdLoad = false;
}

void OrinADBannerOpt::OnAdEnable() {
  // An element marked isAnchor whose WidgetAnchor was not found takes neither branch and keeps its
  // place.
  if (isAnchor && anchor) {
    const OrinADBannerView* banner = OrinADBannerView::GetInstance();
    if (banner && banner->Loaded) {
      InitAdOffset();
    } else {
      IsWaitAdLoad = true;
    }
  } else if (!isAnchor) {
    transform().localPosition = {offsetX, offsetY, 0.0f};
  }
  if (isToggleChildActive) ShowChildren(true);
}

void OrinADBannerOpt::OnAdDisable() {
  if (AnchorOffsetY* offset = safeAreaOffsetY.get()) {
    offset->ScreenOffset = 0.0f;
    offset->LocalOffset = 0.0f;
    offset->Refresh();
  }
  if (isToggleChildActive) ShowChildren(false);
}

void OrinADBannerOpt::ShowChildren(bool shown) {
  for (engine::Transform* child : transform().children()) child->gameObject().SetActive(shown);
}
