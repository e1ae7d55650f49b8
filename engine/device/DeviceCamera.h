#pragma once

#include <memory>

#include "engine/device/CameraBackend.h"

namespace engine {

// The camera the platform itself offers (--camera device): in the page, the browser's
// camera (BrowserCamera). A window or a headless run has none of its own, since a desktop's
// capture devices are named one by one (v4l2:DEVICE), and gets null: no camera.
class DeviceCamera {
 public:
  static std::unique_ptr<CameraBackend> Create();
};

}  // namespace engine
