#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrinCameraManager;
namespace engine {
class WidgetPanel;
}

// Fits a scrolling panel's clip rectangle to the current virtual screen minus the banner:
// vertically it hangs down from `offsetCenter`, horizontally it is centred on it.
class OrinUIPanelClippingCamera2D : public engine::Component {
 public:
  enum class TYPE { HOLIZON = 0, VERTICAL = 1 };

  engine::Ref<OrinCameraManager> cameraManager;
  engine::Ref<engine::WidgetPanel> panel;
  TYPE type = TYPE::VERTICAL;
  int offsetCenter = 0;
  int offsetSize = 0;

  // The banner's height in virtual units for a virtual width: the loaded banner's pixel
  // size scaled to the width, else the standard 320 x 50 banner's share.
  static float BannerHeight(bool hasBanner, bool loaded, float adWidth, float adHeight, int currentWidth);
  // Sets the clip rectangle for a banner height and puts the panel back at its origin.
  void ApplyClip(float bannerHeight);

 protected:
  void OnEnable() override;
};
