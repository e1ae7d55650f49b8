#pragma once

#include <memory>

#include "engine/device/Accelerometer.h"

namespace engine {

// The first accelerometer SDL's sensor interface knows, read in metres per second squared
// and turned into units of gravity.
class SdlAccelerometer : public AccelerometerSource {
 public:
  static std::unique_ptr<SdlAccelerometer> Open();
  ~SdlAccelerometer() override;
  SdlAccelerometer(const SdlAccelerometer&) = delete;
  SdlAccelerometer& operator=(const SdlAccelerometer&) = delete;

  const char* name() const override { return "sdl"; }
  bool Read(Vector3& acceleration) override;

 private:
  explicit SdlAccelerometer(void* sensor) : sensor_(sensor) {}
  void* sensor_;
};

}  // namespace engine
