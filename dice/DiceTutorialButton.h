#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class OrinVistaOffsetZ;
namespace engine {
class TouchBox;
}

// While enabled, lifts a control's touch box to the depth of the system layer, in front
// of the screen filter, so that the control the tutorial points at can be touched while
// everything else is blocked; its picture stays where it is. Disabled, the box goes back.
class DiceTutorialButton : public engine::Component {
 public:
  engine::Ref<engine::TouchBox> boxCollider;
  engine::Ref<OrinVistaOffsetZ> uiOffsetZ;
  engine::Vector3 boxColliderCenetr;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
