#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class Scene;

// Pictures of rendered frames. Rendering happens into a framebuffer object, offscreen,
// so it works headless (a surfaceless context is made on first use) and in a window
// alike, without touching what the window shows.
class Capture {
 public:
  // Draws the scene's cameras now at `width` x `height` pixels (the screen's size when
  // 0) and returns the picture, lower-left pixel first; null when no GL context can be
  // made.
  static std::shared_ptr<Texture> RenderScene(Scene& scene, int width = 0, int height = 0);
  // RenderScene and write the picture as PNG (folders are created); false on failure.
  static bool WritePng(Scene& scene, const std::filesystem::path& path, int width = 0, int height = 0);
  // Asks for the frame being made to be written as PNG at the end of the frame (by the
  // scene's Renderer, in its render hook).
  static void Request(std::filesystem::path path);
  static bool HasPendingRequest();
  // Serves the pending requests for `scene`; the Renderer calls it. Returns the paths
  // written.
  static std::vector<std::filesystem::path> ServeRequests(Scene& scene);

  // The app's own capture flag: raising `isCapture` asks for the next frame drawn to be
  // written to `filePath` (relative to the data folder; empty for the next free numbered
  // file in its Capture folder). The Renderer turns it into a request and clears it.
  struct FrameRequest {
    bool isCapture = false;
    std::string filePath;
  };
  static FrameRequest& frameRequest();
  // Where a frame request writes: `filePath` under the data folder, or the next free
  // Capture/capture-NNNN.png there.
  static std::filesystem::path ResolveFrameRequest(const std::string& filePath);
  // Hands a raised frame request to Request and clears it.
  static void TakeFrameRequest();
};

}  // namespace engine
