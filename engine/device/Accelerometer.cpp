/*
 * Chooses one acceleration reading per frame and passes it to Input. A running shake comes first,
 * then the source; with neither, Input keeps the value it had, apart from a return to rest after a
 * shake. The state sits in one function-local static whose clock moves on in BeginFrame, so a
 * shake is timed in frame time.
 */
#include "engine/device/Accelerometer.h"

#include <cmath>

#include "engine/device/IioAccelerometer.h"
#include "engine/device/Input.h"
#include "engine/device/SdlAccelerometer.h"

namespace engine {
namespace {

const Vector3 kAtRest{0.0f, -1.0f, 0.0f};

struct AccelerometerState {
  std::unique_ptr<AccelerometerSource> source;
  float now = 0.0f;
  float shakeEnd = 0.0f;
  float shakeStart = 0.0f;
  float shakeG = 0.0f;
  bool shakeShown = false;  // the last reading handed to Input was the shake's
};

AccelerometerState& State() {
  static AccelerometerState state;
  return state;
}

// Gravity stays straight down; the swing goes sideways, so the length is exactly g.
Vector3 ShakeReading(const AccelerometerState& state) {
  // With g = 2 this is sqrt(4 - 1), about 1.73; max keeps the root real for g below 1, where plain
  // gravity remains.
  float sideways = std::sqrt(std::max(0.0f, state.shakeG * state.shakeG - 1.0f));
  // Counted from the start of the shake: 0.05 s in is swing 0, towards positive x, and 0.15 s in
  // is swing 1, towards negative x.
  int swing = static_cast<int>((state.now - state.shakeStart) / Accelerometer::kShakeSwingSeconds);
  return {swing % 2 == 0 ? sideways : -sideways, -1.0f, 0.0f};
}

}  // namespace

std::string Accelerometer::UseDeviceSensors() {
  AccelerometerState& state = State();
  if (auto sdl = SdlAccelerometer::Open()) {
    state.source = std::move(sdl);
  } else if (auto iio = IioAccelerometer::Open()) {
    state.source = std::move(iio);
  }
  return sourceName();
}

void Accelerometer::UseSource(std::unique_ptr<AccelerometerSource> source) { State().source = std::move(source); }

const char* Accelerometer::sourceName() { return State().source ? State().source->name() : "none"; }

void Accelerometer::Shake(float g, float seconds) {
  AccelerometerState& state = State();
  state.shakeG = std::max(g, 0.0f);
  // Starting again during a shake replaces its strength and restarts its time.
  state.shakeStart = state.now;
  state.shakeEnd = state.now + std::max(seconds, 0.0f);
}

bool Accelerometer::shaking() { return State().now < State().shakeEnd; }

void Accelerometer::BeginFrame(float seconds) {
  AccelerometerState& state = State();
  if (shaking()) {
    Input::SetAcceleration(ShakeReading(state));
    state.shakeShown = true;
  } else if (Vector3 reading; state.source && state.source->Read(reading)) {
    Input::SetAcceleration(reading);
  } else if (state.shakeShown) {
    Input::SetAcceleration(kAtRest);
  }
  // Tested before the clock moves on, so the flag outlives the last shaking frame and the next
  // frame can put Input back to rest.
  if (!shaking()) state.shakeShown = false;
  state.now += seconds;
}

void Accelerometer::Reset() { State() = AccelerometerState{}; }

}  // namespace engine
