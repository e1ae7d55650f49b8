/*
 * Finds and reads an accelerometer through SDL. A successful Open leaves the sensor subsystem
 * initialised, and the destructor releases it after closing the sensor; a failed Open releases it
 * itself.
 */
#include "engine/device/SdlAccelerometer.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr float kStandardGravity = 9.80665f;

}  // namespace

std::unique_ptr<SdlAccelerometer> SdlAccelerometer::Open() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
  for (int index = 0; index < SDL_NumSensors(); ++index) {
    if (SDL_SensorGetDeviceType(index) != SDL_SENSOR_ACCEL) continue;
    // A sensor that fails to open is passed over and the search goes on.
    if (SDL_Sensor* sensor = SDL_SensorOpen(index)) return std::unique_ptr<SdlAccelerometer>(new SdlAccelerometer(sensor));
  }
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
  return nullptr;
}

SdlAccelerometer::~SdlAccelerometer() {
  SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

bool SdlAccelerometer::Read(Vector3& acceleration) {
  // Refreshes SDL's sensor state first, since SDL_SensorGetData returns the last state gathered.
  SDL_SensorUpdate();
  float data[3];
  if (SDL_SensorGetData(static_cast<SDL_Sensor*>(sensor_), data, 3) != 0) return false;
  acceleration = Vector3(data[0], data[1], data[2]) * (1.0f / kStandardGravity);
  return true;
}

}  // namespace engine
