#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class Camera;
class Scene;

// Draws every camera of the scene, in increasing depth, into the current framebuffer at
// the end of each frame, but only when a GL context exists (a window, or an offscreen
// capture). Per camera: shadow map of the key light, opaque meshes front to back,
// trails and transparent meshes back to front, then the camera's overlay drawers.
// Pending capture requests (engine::Capture::Request) are served here.
class Renderer : public SceneSystem {
 public:
  int shadowMapSize = 2048;
  float shadowDistance = 30.0f;  // how far from the camera shadows are drawn

  struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
  };

  // Adds the renderer to the scene (once) and returns it.
  static Renderer& Install(Scene& scene);
  static Renderer* Of(Scene& scene);

  void OnRender(Scene& scene) override;
  // Draws all cameras into the framebuffer bound now, `width` x `height` pixels.
  // Needs a current GL context.
  void DrawFrame(Scene& scene, int width, int height);

  const FrameStats& lastFrame() const { return stats_; }

 private:
  FrameStats stats_;
  std::string lastError_;  // reported once, not every frame
};

}  // namespace engine
