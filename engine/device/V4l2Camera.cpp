/*
 * Lists capture devices and streams pictures from them through libv4l2. Devices and Open both
 * probe the configured paths afresh through Scan, and Open only builds a stream; the device is
 * opened for capture in Start. Start negotiates RGB and a size, then ReadFrame reads into a reused
 * buffer and has Rgb24Picture scale it to the requested size.
 */
#include "engine/device/V4l2Camera.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Console.h"
#include "engine/device/Rgb24Picture.h"

namespace engine {
namespace {

int Ioctl(int fd, unsigned long request, void* argument) {
  int result;
  do {
    // A signal can interrupt the call before it completes, so EINTR means try again.
    result = v4l2_ioctl(fd, request, argument);
  } while (result == -1 && errno == EINTR);
  return result;
}

bool IsCapture(const v4l2_capability& capability) {
  // A driver may expose several nodes for one device. When the flag is set, device_caps describes
  // this node alone, while capabilities covers the whole device.
  std::uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
  return (caps & V4L2_CAP_VIDEO_CAPTURE) != 0;
}

class V4l2Stream : public CameraStream {
 public:
  V4l2Stream(std::filesystem::path path, int width, int height) : path_(std::move(path)), width_(width), height_(height) {}
  ~V4l2Stream() override { Stop(); }

  bool Start() override {
    if (fd_ >= 0) return true;
    fd_ = v4l2_open(path_.c_str(), O_RDWR | O_NONBLOCK);
    if (fd_ < 0) {
      Console::Warning("camera: cannot open " + path_.string() + ": " + std::strerror(errno));
      return false;
    }
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<std::uint32_t>(width_);
    format.fmt.pix.height = static_cast<std::uint32_t>(height_);
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    // The driver may answer with another format or size than asked for, so the format is checked
    // here and the size is read back below.
    if (Ioctl(fd_, VIDIOC_S_FMT, &format) < 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
      Console::Warning("camera: " + path_.string() + " gives no RGB pictures");
      // Closes the descriptor, so that a later Start tries again instead of taking the stream for
      // running.
      Stop();
      return false;
    }
    deliveredWidth_ = static_cast<int>(format.fmt.pix.width);
    deliveredHeight_ = static_cast<int>(format.fmt.pix.height);
    // Rows may be padded, and a reported length shorter than the pixels is raised to fit: 640
    // pixels need at least 1920 bytes.
    stride_ = std::max<std::size_t>(format.fmt.pix.bytesperline, static_cast<std::size_t>(deliveredWidth_) * 3);
    buffer_.resize(std::max<std::size_t>(format.fmt.pix.sizeimage, stride_ * static_cast<std::size_t>(deliveredHeight_)));
    return true;
  }

  void Stop() override {
    if (fd_ >= 0) v4l2_close(fd_);
    fd_ = -1;
  }

  bool ReadFrame(std::vector<Color32>& pixels, int& width, int& height) override {
    if (fd_ < 0) return false;
    ssize_t got = v4l2_read(fd_, buffer_.data(), buffer_.size());
    // The last row needs no padding. For 640x480 with a stride of 2048 this is 479 * 2048 + 1920 =
    // 982912 bytes; a shorter read is dropped and the caller's picture stays as it was.
    std::size_t needed = stride_ * static_cast<std::size_t>(deliveredHeight_ - 1) + static_cast<std::size_t>(deliveredWidth_) * 3;
    if (got < 0 || static_cast<std::size_t>(got) < needed) return false;  // EAGAIN: no new picture yet
    Rgb24Picture::ToRgba(buffer_.data(), deliveredWidth_, deliveredHeight_, stride_, width_, height_, pixels);
    width = width_;
    height = height_;
    return true;
  }

 private:
  std::filesystem::path path_;
  int width_;
  int height_;
  int fd_ = -1;
  int deliveredWidth_ = 0;
  int deliveredHeight_ = 0;
  std::size_t stride_ = 0;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace

V4l2Camera::V4l2Camera(std::vector<std::filesystem::path> paths) : paths_(std::move(paths)) {}

std::string V4l2Camera::CardName(const std::filesystem::path& path) {
  int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
  if (fd < 0) return "";
  v4l2_capability capability{};
  std::string name;
  if (Ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0 && IsCapture(capability)) {
    name = reinterpret_cast<const char*>(capability.card);
    // An empty name means "not a capture device" to Scan, so a device that reports no card name
    // goes by its path.
    if (name.empty()) name = path.string();
  }
  v4l2_close(fd);
  return name;
}

std::vector<V4l2Camera::Known> V4l2Camera::Scan() const {
  std::vector<Known> known;
  for (const std::filesystem::path& path : paths_) {
    std::string name = CardName(path);
    if (name.empty()) {
      Console::Warning("camera: " + path.string() + " is not a video capture device");
      continue;
    }
    known.push_back({name, path});
  }
  return known;
}

std::vector<WebCamDevice> V4l2Camera::Devices() {
  std::vector<WebCamDevice> devices;
  for (const Known& device : Scan()) devices.push_back({device.name, false});
  return devices;
}

std::unique_ptr<CameraStream> V4l2Camera::Open(const std::string& deviceName, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  for (const Known& device : Scan()) {
    // Among devices with the same card name, the first in path order is the one opened.
    if (device.name == deviceName) return std::make_unique<V4l2Stream>(device.path, width, height);
  }
  return nullptr;
}

}  // namespace engine
