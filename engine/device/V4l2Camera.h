#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/CameraBackend.h"

namespace engine {

// Video4Linux2 capture through libv4l2, which converts whatever the device sends (YUYV,
// MJPEG, Bayer...) to packed RGB. The device is opened without blocking and read once per
// frame; a frame not yet there is simply not new. Pictures are scaled to the requested
// size. Devices are the given paths that answer as video capture devices, named by the
// card name their driver reports.
class V4l2Camera : public CameraBackend {
 public:
  explicit V4l2Camera(std::vector<std::filesystem::path> paths);

  std::vector<WebCamDevice> Devices() override;
  std::unique_ptr<CameraStream> Open(const std::string& deviceName, int width, int height) override;

  // The card name of a capture device; empty when the path is none.
  static std::string CardName(const std::filesystem::path& path);

 private:
  struct Known {
    std::string name;
    std::filesystem::path path;
  };
  std::vector<Known> Scan() const;

  std::vector<std::filesystem::path> paths_;
};

}  // namespace engine
