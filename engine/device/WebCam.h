#pragma once

#include <memory>
#include <vector>

#include "engine/device/CameraBackend.h"
#include "engine/device/WebCamDevice.h"

namespace engine {

// The machine's cameras: the backend the program chose (none by default, so the list is
// empty and no camera can be opened).
class WebCam {
 public:
  static void SetBackend(std::unique_ptr<CameraBackend> backend);
  static CameraBackend* backend();
  static std::vector<WebCamDevice> devices();
  static void Advance(float seconds);
};

}  // namespace engine
