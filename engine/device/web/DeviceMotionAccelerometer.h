#pragma once

#include "engine/device/Accelerometer.h"

namespace engine {

// The page's accelerometer: the browser's devicemotion events (acceleration including
// gravity, in the same axes and sense as SDL's sensor on a phone), in units of gravity. Where
// the browser asks the user first (DeviceMotionEvent.requestPermission), the request is made
// on the first touch, which is what such browsers require; until then, and on machines
// without a sensor, it reads nothing and the table stays at rest.
class DeviceMotionAccelerometer : public AccelerometerSource {
 public:
  DeviceMotionAccelerometer();
  const char* name() const override { return "devicemotion"; }
  bool Read(Vector3& acceleration) override;
};

}  // namespace engine
