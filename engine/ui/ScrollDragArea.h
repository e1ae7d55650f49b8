#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class ScrollView;

// Hands the touches of a list item on to the scroll view it belongs to, so that dragging
// anywhere on the list scrolls it.
class ScrollDragArea : public Component {
 public:
  ENGINE_MESSAGES(ScrollDragArea)

  Ref<ScrollView> scrollView;  // the nearest one above this object when not set

  void OnPress(bool pressed);
  void OnDrag(Vector2 delta);

 private:
  ScrollView* target();
};

}  // namespace engine
