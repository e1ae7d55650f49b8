#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// Forwards one of its object's touch events to a named message on a target object (its
// own object when none): a hold-and-release control uses one for the press and one for
// the release.
class ButtonMessage : public Component {
 public:
  ENGINE_MESSAGES(ButtonMessage)

  enum class Trigger { OnClick, OnPress, OnRelease };

  Ref<GameObject> target;
  std::string functionName;
  Trigger trigger = Trigger::OnClick;

  void OnPress(bool pressed);
  void OnClick();

 private:
  void Send();
};

}  // namespace engine
