#pragma once

namespace engine {

// The devices that live beside the frame loop: the accelerometer and the camera.
class Devices {
 public:
  // Once per frame, before the scene's updates: device time moves on by `seconds`.
  static void BeginFrame(float seconds);
  // Forgets the state of every device facility (backends, permissions, opened addresses),
  // so that a new run in the same process starts clean.
  static void Reset();
};

}  // namespace engine
