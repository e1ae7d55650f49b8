/*
 * Selects the browser's camera as the page's camera backend.
 */
#include "engine/device/DeviceCamera.h"

#include "engine/device/web/BrowserCamera.h"

namespace engine {

std::unique_ptr<CameraBackend> DeviceCamera::Create() { return std::make_unique<BrowserCamera>(); }

}  // namespace engine
