#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/CameraBackend.h"

// A camera that plays back pictures handed to it, one per read, and counts what was done
// with it: how many streams were opened, how many are open now, how often it refused.
class RecordedCamera : public engine::CameraBackend {
 public:
  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<engine::Color32> pixels;
  };

  std::vector<engine::WebCamDevice> devices{{"Recorded camera", false}};
  std::deque<Picture> pictures;
  int startsToRefuse = 0;  // the first N starts fail, as a busy device's do
  int opened = 0;
  int open = 0;
  int refused = 0;

  static Picture Filled(int width, int height, engine::Color32 color) {
    return {width, height, std::vector<engine::Color32>(static_cast<std::size_t>(width * height), color)};
  }

  std::vector<engine::WebCamDevice> Devices() override { return devices; }
  std::unique_ptr<engine::CameraStream> Open(const std::string&, int, int) override;
};

class RecordedStream : public engine::CameraStream {
 public:
  explicit RecordedStream(RecordedCamera& camera) : camera_(camera) { ++camera_.open; }
  ~RecordedStream() override { --camera_.open; }
  bool Start() override {
    if (camera_.startsToRefuse > 0) {
      --camera_.startsToRefuse;
      ++camera_.refused;
      return false;
    }
    return true;
  }
  void Stop() override {}
  bool ReadFrame(std::vector<engine::Color32>& pixels, int& width, int& height) override {
    if (camera_.pictures.empty()) return false;
    RecordedCamera::Picture picture = std::move(camera_.pictures.front());
    camera_.pictures.pop_front();
    pixels = std::move(picture.pixels);
    width = picture.width;
    height = picture.height;
    return true;
  }

 private:
  RecordedCamera& camera_;
};

inline std::unique_ptr<engine::CameraStream> RecordedCamera::Open(const std::string&, int, int) {
  ++opened;
  return std::make_unique<RecordedStream>(*this);
}
