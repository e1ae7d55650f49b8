#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/device/CameraBackend.h"

namespace engine {

// The page's camera: the browser's getUserMedia, the front camera where there is a choice.
// In a browser, asking for the camera permission is asking for the camera, so the browser's
// own prompt answers Permission's camera requests (Permission::UseSystemDialog), and the
// stream it grants is kept for the picture. A picture is the video's newest frame, scaled
// to the requested size on a canvas and read back as RGBA; between frames only the browser
// decodes. Everything the browser answers arrives between frames and is taken up in Advance.
class BrowserCamera : public CameraBackend {
 public:
  static constexpr const char* kDeviceName = "front camera";

  BrowserCamera();
  ~BrowserCamera() override;
  BrowserCamera(const BrowserCamera&) = delete;
  BrowserCamera& operator=(const BrowserCamera&) = delete;

  // One camera while the browser offers getUserMedia and has not said there is none.
  std::vector<WebCamDevice> Devices() override;
  std::unique_ptr<CameraStream> Open(const std::string& deviceName, int width, int height) override;
  // Hands the browser's answer to a permission request on to Permission; a grant that the
  // browser refused later (its site settings) is forgotten, so the next request asks again.
  void Advance(float seconds) override;
};

}  // namespace engine
