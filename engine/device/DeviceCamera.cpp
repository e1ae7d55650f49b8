/*
 * Offers no camera: Create logs a warning and returns null, which callers must handle.
 */
#include "engine/device/DeviceCamera.h"

#include "engine/core/Console.h"

namespace engine {

std::unique_ptr<CameraBackend> DeviceCamera::Create() {
  Console::Warning("camera: a window has no camera of its own; name a capture device with v4l2:DEVICE");
  return nullptr;
}

}  // namespace engine
