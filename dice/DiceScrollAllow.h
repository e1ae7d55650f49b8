#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/WidgetCamera.h"

namespace engine {
class GameObject;
}

// The arrow that tells a list has more under it: it swings back and forth for good, and
// shows while a list item (a touch box tagged `itemTagName`) lies under either corner of
// `hitRect` around it; it stays one frame longer after the items have left.
class DiceScrollAllow : public engine::Component {
 public:
  float moveX = 12.0f;
  float moveTime = 0.3f;
  engine::Ref<engine::GameObject> rootTrans;  // the part that swings
  engine::Ref<engine::GameObject> viewRoot;   // the part that is shown or hidden
  std::string itemTagName;
  engine::Rect hitRect;  // in the arrow's parent's local units, around the arrow
  bool isLastView = false;
  std::optional<engine::UIHit> hit;  // the last ray hit

  bool IsCollidion();
  bool IsCollidionSub(engine::Vector3 worldPoint);

 protected:
  void Start() override;
  void Update() override;
};
