#pragma once

#include <cstdint>

namespace engine {

// Whether a GL 3.3 core context is current on this thread, and what its default
// framebuffer is. A window host attaches its context; the offscreen context attaches
// itself. GPU copies of meshes and textures belong to the context generation that made
// them, so a new context never uses names of a dead one.
class GraphicsContext {
 public:
  static bool IsAvailable();
  // `drawableWidth` x `drawableHeight` is the default framebuffer's size in pixels
  // (0 x 0 when there is none, as for a surfaceless context).
  static void Attach(int drawableWidth, int drawableHeight);
  static void Resize(int drawableWidth, int drawableHeight);
  // The context is gone: GPU copies made in it are forgotten, not deleted.
  static void Detach();
  static int drawableWidth();
  static int drawableHeight();
  static std::uint64_t generation();
  // Makes some context current: the attached one, else the offscreen one, created on
  // first use. False (with a console error) when no context can be made.
  static bool EnsureAvailable();
};

}  // namespace engine
