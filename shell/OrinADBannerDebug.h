#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The banner's area shown as a placeholder in debug builds: the element stands at the
// banner's top edge and its picture (pivoted at its top, one unit tall) hangs down over the
// banner's height. Hidden while the banner is not wanted, and always in a release build.
class OrinADBannerDebug : public engine::Component {
 public:
  ENGINE_MESSAGES(OrinADBannerDebug)

  // The placeholder picture's object; its height scale follows the banner.
  engine::Ref<engine::GameObject> sprite;

  void OnAdEnable();
  void OnAdDisable();

 protected:
  void OnEnable() override;

 private:
  void ShowChildren(bool shown);
};
