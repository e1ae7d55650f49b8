/*
 * Keeps the latest complete devicemotion reading in a page-side slot that Read empties. Events
 * arriving between two reads overwrite each other, so only the newest counts, and a reading is
 * delivered once.
 */
#include "engine/device/web/DeviceMotionAccelerometer.h"

#include <emscripten.h>

namespace engine {
namespace {

constexpr float kStandardGravity = 9.80665f;

EM_JS(void, ListenToDeviceMotion, (), {
  Module.diceMotion = null;
  const listen = () => window.addEventListener("devicemotion", (event) => {
    const a = event.accelerationIncludingGravity;
    if (a && a.x !== null && a.y !== null && a.z !== null) Module.diceMotion = [a.x, a.y, a.z];
  });
  if (typeof DeviceMotionEvent !== "undefined" && typeof DeviceMotionEvent.requestPermission === "function") {
    // The handler removes itself before asking, so the question is put once; a refusal or an error
    // leaves the slot empty.
    const ask = () => {
      document.removeEventListener("touchend", ask);
      DeviceMotionEvent.requestPermission().then((answer) => { if (answer === "granted") listen(); }).catch(() => {});
    };
    document.addEventListener("touchend", ask);
  } else {
    listen();
  }
});

// The newest reading in m/s², when one came since the last call.
EM_JS(int, TakeDeviceMotion, (float* values), {
  const reading = Module.diceMotion;
  if (!reading) return 0;
  Module.diceMotion = null;
  for (let axis = 0; axis < 3; ++axis) HEAPF32[(values >> 2) + axis] = reading[axis];
  return 1;
});

}  // namespace

DeviceMotionAccelerometer::DeviceMotionAccelerometer() { ListenToDeviceMotion(); }

bool DeviceMotionAccelerometer::Read(Vector3& acceleration) {
  float values[3] = {};
  if (TakeDeviceMotion(values) == 0) return false;
  // Divides m/s² by standard gravity: 9.80665 becomes 1. When nothing new came, the caller's
  // vector is left untouched.
  acceleration = Vector3(values[0], values[1], values[2]) * (1.0f / kStandardGravity);
  return true;
}

}  // namespace engine
