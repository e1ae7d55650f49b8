#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Widget.h"

namespace engine {

class Camera;

// Keeps its object at a side or corner of a container, every frame: of a widget when one
// is set, else of the UI camera's view (the whole virtual screen). `relativeOffset` moves
// it by a share of the container's size, `pixelOffset` by virtual units; its z stays, so
// depth layers are kept.
class WidgetAnchor : public Component {
 public:
  Pivot side = Pivot::Center;
  Vector2 relativeOffset;
  Vector2 pixelOffset;
  Ref<Widget> container;
  Ref<Camera> uiCamera;  // the scene's current UI camera when not set

  void Reposition();

 protected:
  // Also when shown again, so the first frame it is drawn in already has it in place.
  void OnEnable() override { Reposition(); }
  void Update() override { Reposition(); }
};

}  // namespace engine
