#pragma once

#include <array>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// The keys the program reads.
enum class KeyCode {
  None, Escape, Return, Space, Backspace, Tab, LeftControl, RightControl, LeftShift, RightShift,
  LeftAlt, RightAlt, UpArrow, DownArrow, LeftArrow, RightArrow, PageUp, PageDown, Home, End,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Count
};

// One finger (the mouse acts as one), in screen pixels with the origin at the bottom left.
struct PointerEvent {
  enum class Phase { Began, Moved, Ended, Canceled };
  Phase phase = Phase::Began;
  int fingerId = 0;
  Vector2 position;
};

// Input state of the current frame. Hosts and the script driver feed events between
// frames; the frame loop calls BeginFrame, after which the per-frame queries answer for
// everything fed since the previous frame.
class Input {
 public:
  static void FeedPointer(const PointerEvent& event);
  static void FeedKey(KeyCode key, bool down);
  static void FeedWheel(float delta);
  static void SetAcceleration(Vector3 acceleration);
  static void BeginFrame();
  static void Reset();

  // Pointer events of this frame, in order.
  static const std::vector<PointerEvent>& pointerEvents();
  static bool touching();
  static Vector2 pointerPosition();
  static bool GetMouseButton() { return touching(); }
  static bool GetMouseButtonDown();
  static bool GetMouseButtonUp();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Scroll-wheel movement this frame; positive is away from the user.
  static float mouseScrollDelta();
  // Device acceleration in units of g; (0, -1, 0) for a device lying still face up.
  static Vector3 acceleration();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
