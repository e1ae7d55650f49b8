/*
 * Finds an accelerometer by looking for its files in a device folder, then opens and parses those
 * files again for each reading. Open settles the scale once, and Read applies it to the three raw
 * counts.
 */
#include "engine/device/IioAccelerometer.h"

#include <fstream>
#include <optional>
#include <system_error>

namespace engine {
namespace {

constexpr double kStandardGravity = 9.80665;

std::optional<double> ReadNumber(const std::filesystem::path& file) {
  std::ifstream in(file);
  double value = 0.0;
  if (!(in >> value)) return std::nullopt;
  return value;
}

}  // namespace

std::unique_ptr<IioAccelerometer> IioAccelerometer::Open(const std::filesystem::path& folder) {
  std::error_code error;
  // The error_code form yields an empty loop instead of an exception when the folder cannot be
  // opened.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::filesystem::path& device = entry.path();
    if (!std::filesystem::exists(device / "in_accel_x_raw", error)) continue;
    std::optional<double> scale = ReadNumber(device / "in_accel_scale");
    // Without a shared scale, the x axis's scale serves for the three axes.
    if (!scale) scale = ReadNumber(device / "in_accel_x_scale");
    if (!scale || *scale <= 0.0) continue;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<IioAccelerometer>(new IioAccelerometer(device, *scale));
  }
  return nullptr;
}

bool IioAccelerometer::Read(Vector3& acceleration) {
  std::optional<double> x = ReadNumber(device_ / "in_accel_x_raw");
  std::optional<double> y = ReadNumber(device_ / "in_accel_y_raw");
  std::optional<double> z = ReadNumber(device_ / "in_accel_z_raw");
  // One unreadable axis fails the whole reading and leaves the caller's vector untouched.
  if (!x || !y || !z) return false;
  // Raw 981 with scale 0.01 is 9.81 metres per second squared, about 1 g.
  double toG = scale_ / kStandardGravity;
  acceleration = Vector3(static_cast<float>(*x * toG), static_cast<float>(*y * toG), static_cast<float>(*z * toG));
  return true;
}

}  // namespace engine
