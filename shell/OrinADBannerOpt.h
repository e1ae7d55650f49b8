#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnchorOffsetY;
namespace engine {
class WidgetAnchor;
}

// Moves a UI element out of the banner's way: an anchored one above the banner (through
// its AnchorOffsetY, once the first ad has a size; until then it waits, checking each
// frame), any other to a fixed place while the banner is wanted. It can also show its
// children only while the banner is wanted.
class OrinADBannerOpt : public engine::Component {
 public:
  ENGINE_MESSAGES(OrinADBannerOpt)

  bool isAnchor = true;
  bool isToggleChildActive = false;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  float anchrOffsetHeight = 0.0f;
  engine::Ref<AnchorOffsetY> safeAreaOffsetY;
  engine::Ref<engine::WidgetAnchor> anchor;
  bool IsWaitAdLoad = false;

  // The banner's height in screen pixels at full width.
  float GetAdHeight() const;
  void InitAdOffset();
  void OnAdEnable();
  void OnAdDisable();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ShowChildren(bool shown);
};
