#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class IOrinVirtualScreen;
namespace engine {
class WidgetAnchor;
}

// Keeps a UI element clear of the screen's unsafe edge (the bottom's, or the top's for an
// element at the top) and, when told, of the banner: the element moves by the safe area's
// inset plus `ScreenOffset` (screen pixels) plus `LocalOffset` (2D units). An anchored
// element moves its anchor's relative offset, any other its local position from where it
// stood at creation. Refreshed at creation, when told, and on the frame after the screen
// changes its size.
class AnchorOffsetY : public engine::Component {
 public:
  const IOrinVirtualScreen* cameraManager = nullptr;
  bool isUpSide = false;
  engine::Ref<engine::WidgetAnchor> anchor;
  engine::Vector2 defaultRelativeOffset;
  engine::Vector3 DefaultLocal;
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  float ScreenOffset = 0.0f;
  float LocalOffset = 0.0f;
  float offsetLog = 0.0f;
  float screenOffsetLog = 0.0f;

  void SetOffset(float offset, float localOffset);
  void Refresh();
  // The safe area's inset in pixels: zero or positive at the bottom, zero or negative at the top.
  float SafeAreaScreen() const;
  float ScreenToLocalOffset(float screenOffset) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float CurrentHeight() const;
  void Apply(float y);
};
