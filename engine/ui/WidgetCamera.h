#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/device/Input.h"

namespace engine {

class Camera;
class GameObject;
class Scene;
class TouchBox;

struct UIHit {
  TouchBox* box = nullptr;
  GameObject* gameObject = nullptr;
  Camera* camera = nullptr;
  Vector3 point;
  float distance = 0.0f;
};

// The toolkit's event system and drawing for one orthographic camera. It draws every
// widget on the camera's layers after the camera's meshes, and turns the finger into
// events on the touch box under it, delivered as named messages to the box's object:
//   "OnPress" (bool: true when pressed, false when released or cancelled),
//   "OnClick" (no argument: released over the object it was pressed on, without a drag),
//   "OnDragStart", "OnDrag" (Vector2: pixels moved since the last event), "OnDragEnd".
// Cameras are tested topmost first (highest camera depth); within a camera the nearest
// box wins.
class WidgetCamera : public Component {
 public:
  std::uint32_t eventReceiverMask = 0xffffffffu;
  float dragThreshold = 10.0f;  // pixels a finger moves before a press becomes a drag

  Camera* camera() const;

  // The nearest touch box under a screen point over all UI cameras of the scene.
  static std::optional<UIHit> Raycast(Scene& scene, Vector2 screenPoint);
  // Whether a touch at this point belongs to the UI.
  static bool IsOverUI(Scene& scene, Vector2 screenPoint) { return Raycast(scene, screenPoint).has_value(); }
  // One pointer event into the event system (the scene's input system feeds every event
  // of a frame; tests may call it directly).
  static void ProcessPointer(Scene& scene, const PointerEvent& event);
  // Delivers the pointer events of this frame (Input) to a scene's UI.
  static void ProcessInput(Scene& scene);

  // The UI cameras of a scene, topmost first.
  static std::vector<WidgetCamera*> cameras(const Scene& scene);
  // The camera that took the latest touch, else the topmost one; null without any.
  static WidgetCamera* current(const Scene& scene);

  // State of the finger, for handlers that need more than their argument.
  struct Touch {
    Ref<GameObject> pressed;
    Vector2 pressPosition;
    Vector2 position;
    Vector2 delta;
    bool dragStarted = false;
    Ref<WidgetCamera> camera;
  };
  static const Touch& currentTouch();
  static void ResetTouch();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static bool Accepts(const WidgetCamera& uiCamera, const TouchBox& box);
  void Draw(const Camera& camera);
  int drawerHandle_ = 0;
};

}  // namespace engine
