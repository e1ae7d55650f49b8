/*
 * Passes the frame step to the accelerometer and camera, and the reset also to permissions and the
 * URL opener.
 */
#include "engine/device/Devices.h"

#include "engine/device/Accelerometer.h"
#include "engine/device/Permission.h"
#include "engine/device/UrlOpener.h"
#include "engine/device/WebCam.h"

namespace engine {

void Devices::BeginFrame(float seconds) {
  Accelerometer::BeginFrame(seconds);
  WebCam::Advance(seconds);
}

void Devices::Reset() {
  Accelerometer::Reset();
  WebCam::SetBackend(nullptr);
  Permission::Reset();
  UrlOpener::Reset();
}

}  // namespace engine
