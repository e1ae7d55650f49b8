#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/device/Color32.h"
#include "engine/device/WebCamDevice.h"

namespace engine {

// One opened camera. It delivers pictures while started; nothing runs between frames,
// so a picture is fetched when asked for (the browser's camera element works the same).
class CameraStream {
 public:
  virtual ~CameraStream() = default;
  // Starts delivering pictures; false when the device refuses.
  virtual bool Start() = 0;
  virtual void Stop() = 0;
  // The newest picture as RGBA, rows from the top, when one arrived since the last call;
  // `width` and `height` are set to its size.
  virtual bool ReadFrame(std::vector<Color32>& pixels, int& width, int& height) = 0;
};

// Where cameras come from on this machine: a real capture interface or a synthetic one.
class CameraBackend {
 public:
  virtual ~CameraBackend() = default;
  virtual std::vector<WebCamDevice> Devices() = 0;
  // A stream of the named device at (about) the requested size; null when it cannot be
  // opened.
  virtual std::unique_ptr<CameraStream> Open(const std::string& deviceName, int width, int height) = 0;
  // Device time moves on by `seconds` (once per frame).
  virtual void Advance(float) {}
};

}  // namespace engine
