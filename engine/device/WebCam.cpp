/*
 * Holds the single camera backend of the process and forwards calls to it, doing nothing while
 * none is set.
 */
#include "engine/device/WebCam.h"

namespace engine {
namespace {

std::unique_ptr<CameraBackend>& Backend() {
  static std::unique_ptr<CameraBackend> backend;
  return backend;
}

}  // namespace

// Destroys the previous backend, so pointers obtained from backend() before this must not be used
// afterwards.
void WebCam::SetBackend(std::unique_ptr<CameraBackend> backend) { Backend() = std::move(backend); }

CameraBackend* WebCam::backend() { return Backend().get(); }

std::vector<WebCamDevice> WebCam::devices() { return Backend() ? Backend()->Devices() : std::vector<WebCamDevice>{}; }

void WebCam::Advance(float seconds) {
  if (Backend()) Backend()->Advance(seconds);
}

}  // namespace engine
