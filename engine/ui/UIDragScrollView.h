#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class UIScrollView;

// Hands the touches of a list item on to the scroll view it belongs to, so that dragging
// anywhere on the list scrolls it.
class UIDragScrollView : public Component {
 public:
  ENGINE_MESSAGES(UIDragScrollView)

  Ref<UIScrollView> scrollView;  // the nearest one above this object when not set

  void OnPress(bool pressed);
  void OnDrag(Vector2 delta);

 private:
  UIScrollView* target();
};

}  // namespace engine
