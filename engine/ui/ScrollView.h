#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Transform;
class WidgetPanel;

// Scrolls the content of the clipping panel on its object: a drag moves the panel while
// its clip window stays on screen, letting go keeps the motion going and lets it fade,
// content pulled past its edges springs back, and with `snapToCenter` the item nearest
// the window's centre is brought to it when the motion ends. Items receive the finger
// and hand it on through ScrollDragArea.
class ScrollView : public Component {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };

  Movement movement = Movement::Vertical;
  float dampenStrength = 6.0f;   // how quickly momentum fades, per second
  float springStrength = 13.0f;  // how quickly springing back and centring close in
  bool restrictWithinPanel = true;
  bool snapToCenter = false;
  Ref<GameObject> centerRoot;  // the parent of the items to centre; this object when not set
  std::vector<std::function<void(Transform&)>> onCenter;

  void Press(bool pressed);
  // A drag of the finger by this many screen pixels.
  void Drag(Vector2 screenDelta);
  // Moves the content by a local offset, keeping the clip window where it is.
  void MoveRelative(Vector3 offset);
  // Back to the start: the content's top (vertical) or left (horizontal) edge at the window's.
  void ResetPosition();
  void CenterOn(Transform& target, bool immediate = false);
  // The item under `centerRoot` nearest the window's centre, if any.
  Transform* NearestToCenter() const;
  // The item the view is centring on or last centred, while it exists.
  GameObject* centeredObject() const { return centerTarget_.get(); }

  // The content's extent and the window, both in this object's local units.
  Rect contentBounds() const;
  Rect viewBounds() const;
  // How far the content must move to lie within the window.
  Vector3 ConstrainOffset() const;
  Vector3 velocity() const { return velocity_; }
  bool isDragging() const { return pressed_; }

 protected:
  void Update() override;

 private:
  WidgetPanel* panel() const;
  Vector3 Restrict(Vector3 offset) const;
  void Coast(float dt);
  void Approach(float dt);

  bool pressed_ = false;
  bool movedSincePress_ = false;
  Vector3 velocity_;
  std::optional<Vector3> centering_;
  Ref<GameObject> centerTarget_;
};

}  // namespace engine
