#pragma once

#include <filesystem>
#include <memory>

#include "engine/device/Accelerometer.h"

namespace engine {

// A Linux industrial-I/O accelerometer (/sys/bus/iio/devices/iio:deviceN with
// in_accel_{x,y,z}_raw): raw counts times the scale give metres per second squared.
class IioAccelerometer : public AccelerometerSource {
 public:
  static constexpr const char* kDeviceFolder = "/sys/bus/iio/devices";

  // The first accelerometer under `folder`; null when there is none.
  static std::unique_ptr<IioAccelerometer> Open(const std::filesystem::path& folder = kDeviceFolder);

  const char* name() const override { return "iio"; }
  bool Read(Vector3& acceleration) override;

 private:
  explicit IioAccelerometer(std::filesystem::path device, double scale) : device_(std::move(device)), scale_(scale) {}
  std::filesystem::path device_;
  double scale_;
};

}  // namespace engine
