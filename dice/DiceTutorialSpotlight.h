#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrinVistaOffsetZ;

// While enabled, brings the control the tutorial points at in front of the dimming filter,
// picture and all, so that it alone looks live on the dimmed screen (its touch box is
// lifted by DiceTutorialButton). Disabled, the control goes back to its own depth layer.
class DiceTutorialSpotlight : public engine::Component {
 public:
  // In front of the filter ("UI_COMMON"), behind nothing the tutorial shows then.
  static constexpr const char* kSpotlightLayer = "UI_COMMON_FRONT";

  engine::Ref<OrinVistaOffsetZ> control;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string restingLayer_;
};
