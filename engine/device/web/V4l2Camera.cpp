#include "engine/device/V4l2Camera.h"

#include "engine/core/Console.h"

// The page has no Video4Linux2 devices; every one named is reported as unavailable.
namespace engine {

V4l2Camera::V4l2Camera(std::vector<std::filesystem::path> paths) : paths_(std::move(paths)) {
  Console::Warning("camera: Video4Linux2 devices cannot be opened in the browser");
}

std::vector<WebCamDevice> V4l2Camera::Devices() { return {}; }

std::unique_ptr<CameraStream> V4l2Camera::Open(const std::string&, int, int) { return nullptr; }

std::string V4l2Camera::CardName(const std::filesystem::path&) { return {}; }

std::vector<V4l2Camera::Known> V4l2Camera::Scan() const { return {}; }

}  // namespace engine
