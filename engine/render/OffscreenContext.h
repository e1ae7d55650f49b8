#pragma once

#include <string>

namespace engine {

// A GL 3.3 core context with no window and no display server, through EGL's surfaceless
// platform (Mesa). It draws only into framebuffer objects. One per process, made on
// first use and kept until exit.
class OffscreenContext {
 public:
  // Creates (once) and makes current; false, with the reason in `lastError()`, when the
  // platform has no surfaceless EGL.
  static bool MakeCurrent();
  static bool IsCreated();
  static const std::string& lastError();
};

}  // namespace engine
