/*
 * Keeps this object at the top of the banner's area: raised by the banner's height while the ad is
 * enabled, back at zero when it is not. OnEnable takes over the banner's present state, and the
 * two messages follow later changes.
 */
#include "shell/OrinADBannerDebug.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "shell/OrinADBannerView.h"

void OrinADBannerDebug::BindMessages(engine::MessageTable& table) {
  table.Bind("OnAdEnable", &OrinADBannerDebug::OnAdEnable);
  table.Bind("OnAdDisable", &OrinADBannerDebug::OnAdDisable);
}

void OrinADBannerDebug::OnEnable() {
  const OrinADBannerView* banner = OrinADBannerView::GetInstance();
  if (!banner) return;
  if (banner->IsEnable) {
    OnAdEnable();
  } else {
    OnAdDisable();
  }
}

void OrinADBannerDebug::OnAdEnable() {
  const OrinADBannerView* banner = OrinADBannerView::GetInstance();
  if (!banner) return;
  float height = banner->GetGame2DHeight();
  // Only z is kept; at a height of 100 the object sits at y 100 and its picture's vertical scale
  // is 100.
  transform().localPosition = {0.0f, height, transform().localPosition.z};
  if (engine::GameObject* picture = sprite.get()) picture->transform().localScale.y = height;
  // The move above happens in every build, but the children appear only in a debug build.
  if (engine::Application::IsDebugBuild()) ShowChildren(true);
}

void OrinADBannerDebug::OnAdDisable() {
  transform().localPosition = {0.0f, 0.0f, transform().localPosition.z};
  ShowChildren(false);
}

// Switches the direct children and leaves this object active.
void OrinADBannerDebug::ShowChildren(bool shown) {
  for (engine::Transform* child : transform().children()) child->gameObject().SetActive(shown);
}
