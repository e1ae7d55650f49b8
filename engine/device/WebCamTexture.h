#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/device/Color32.h"

namespace engine {

class CameraStream;

// The live picture of one camera, kept in memory (it is sampled, never drawn). Created
// for a device name and a requested size; the size of the pictures is what the device
// delivers. Reading the pixels fetches the newest picture while it plays and keeps the
// last one while it is stopped.
class WebCamTexture {
 public:
  WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight);
  ~WebCamTexture();
  WebCamTexture(const WebCamTexture&) = delete;
  WebCamTexture& operator=(const WebCamTexture&) = delete;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }

  const std::string& deviceName() const { return deviceName_; }
  int requestedWidth() const { return requestedWidth_; }
  int requestedHeight() const { return requestedHeight_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Every pixel of the current picture, rows from the top; empty before the first one.
  const std::vector<Color32>& GetPixels32();

 private:
  std::string deviceName_;
  int requestedWidth_;
  int requestedHeight_;
  int width_ = 0;
  int height_ = 0;
  bool playing_ = false;
  std::unique_ptr<CameraStream> stream_;
  std::vector<Color32> pixels_;
};

}  // namespace engine
