#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector3.h"

namespace engine {

// Where the acceleration of the device comes from, in units of gravity.
class AccelerometerSource {
 public:
  virtual ~AccelerometerSource() = default;
  virtual const char* name() const = 0;
  // The current reading; false when the sensor gave none this time.
  virtual bool Read(Vector3& acceleration) = 0;
};

// The device's accelerometer, read once per frame into Input::acceleration(). A device
// lying still reads (0, -1, 0). Only runs that ask for the machine's sensors read them
// (window runs do; headless runs stay at rest, so they repeat exactly): SDL's sensor
// interface first, else the Linux industrial-I/O accelerometer, else nothing (at rest).
// A scripted shake overrides every source for its duration.
class Accelerometer {
 public:
  static constexpr float kShakeSwingSeconds = 0.1f;

  // Looks for a sensor of the machine; the name of the one found, or "none".
  static std::string UseDeviceSensors();
  // A source of one's own (tests, the browser's device motion).
  static void UseSource(std::unique_ptr<AccelerometerSource> source);
  static const char* sourceName();

  // Shakes the device side to side for `seconds` of device time: the acceleration has the
  // length `g` throughout and changes direction every kShakeSwingSeconds.
  static void Shake(float g, float seconds);
  static bool shaking();

  // Once per frame: moves device time on and hands the reading to Input.
  static void BeginFrame(float seconds);
  static void Reset();
};

}  // namespace engine
