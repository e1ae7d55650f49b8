#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/device/Input.h"
#include "engine/gesture/Gesture.h"

namespace engine {

class Camera;
class GameObject;

// The touch-gesture library: one per scene. It follows one finger and calls the
// registered callbacks at touch start, every frame the finger stays down after that, and
// when it lifts. At touch start it picks the object under the finger with a physics ray
// from `touchCamera` against `pickableLayers`. A touch that starts on a UI touch box
// belongs to the UI and never reaches these callbacks. The global switch turns it all
// off: a touch in progress is dropped without an end callback.
class TouchGestures : public Component {
 public:
  using Callback = std::function<void(const Gesture&)>;

  Ref<Camera> touchCamera;
  int pickableLayers = ~0;
  float pickDistance = 1000.0f;

  // The scene's gesture library, when there is one.
  static TouchGestures* instance();
  // The global switch; true until someone turns it off.
  static bool IsEnabled();
  static void SetEnabled(bool enabled);

  // Registers a callback; the handle removes it again.
  static int On_TouchStart(Callback callback) { return Add(Event::Start, std::move(callback)); }
  static int On_TouchDown(Callback callback) { return Add(Event::Down, std::move(callback)); }
  static int On_TouchUp(Callback callback) { return Add(Event::Up, std::move(callback)); }
  static void Remove(int handle);

  // One pointer event (the component feeds Input's events each frame; tests may call it).
  void ProcessPointer(const PointerEvent& event);
  // The held callback for the current frame, when a touch is in progress (not in the
  // frame the touch began).
  void ProcessHeld();
  bool isTouching() const { return touching_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  enum class Event { Start, Down, Up };
  struct Entry {
    int handle;
    Event event;
    Callback callback;
  };
  static std::vector<Entry>& entries();
  static int Add(Event event, Callback callback);
  static void Fire(Event event, const Gesture& gesture);
  GameObject* Pick(Vector2 screenPoint) const;
  Gesture MakeGesture(Vector2 position);

  bool touching_ = false;
  bool startedThisFrame_ = false;
  Ref<GameObject> picked_;
  Vector2 startPosition_;
  Vector2 lastPosition_;
  Vector2 fingerPosition_;
  float startTime_ = 0.0f;
};

}  // namespace engine
