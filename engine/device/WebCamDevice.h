#pragma once

#include <string>

namespace engine {

// A camera as the device list names it.
struct WebCamDevice {
  std::string name;
  bool isFrontFacing = false;
};

}  // namespace engine
