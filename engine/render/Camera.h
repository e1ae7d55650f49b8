#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Ray.h"

namespace engine {

class Scene;

// There is no sky to draw: Skybox clears to the background colour like SolidColor.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the scene. The camera looks along its transform's forward (+z) with its up
// (+y) up; world +x seen from a camera with identity rotation is on the screen's left, as
// in any right-handed view. Screen points are in pixels with the origin at the lower left
// of the whole screen, and their z is the distance in front of the camera.
// Screen-space conversions need no GL context.
class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;     // vertical, degrees
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect rect{0, 0, 1, 1};  // viewport in normalised screen units
  float depth = 0.0f;     // cameras draw in increasing depth
  std::uint32_t cullingMask = 0xffffffffu;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  using OverlayDrawer = std::function<void(const Camera&)>;
  // Called after the camera's meshes are drawn, with the camera's viewport bound.
  // The handle removes the drawer again.
  int AddOverlayDrawer(OverlayDrawer drawer);
  void RemoveOverlayDrawer(int handle);
  void RunOverlayDrawers() const;

  // Viewport in pixels of the current render target (the screen, or a capture's size).
  Rect pixelRect() const;
  float aspect() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The screen rectangle that holds the four world points as this camera shows them.
  Rect WorldToScreenBounds(const std::array<Vector3, 4>& world) const;
  Vector3 ScreenToWorldPoint(Vector3 screenXYAndDepth) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewportXYAndDepth) const;
  // The viewport's corners (lower left, lower right, upper right, upper left) in the world,
  // as deep in the view as `world`: ViewportToWorldPoint of each at the depth that
  // WorldToScreenPoint gives, with the camera's matrices built once.
  std::array<Vector3, 4> ViewportCornersAtDepthOf(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector2 screen) const;
  Ray ViewportPointToRay(Vector2 viewport) const;

  // Enabled cameras of the scene on active objects, in increasing depth (stable).
  static std::vector<Camera*> allCameras(Scene& scene);
  // The enabled camera tagged "MainCamera", else the first of allCameras; may be null.
  static Camera* main(Scene& scene);

  // Size in pixels of what cameras draw into; the screen's size unless a capture of
  // another size is being drawn.
  static Vector2 targetSize();
  class TargetSizeScope {
   public:
    TargetSizeScope(int width, int height);
    ~TargetSizeScope();
    TargetSizeScope(const TargetSizeScope&) = delete;
    TargetSizeScope& operator=(const TargetSizeScope&) = delete;

   private:
    Vector2 previous_;
    bool hadPrevious_;
  };

 private:
  // A viewport point (x, y) at `distance` ahead, in the camera's own space.
  Vector3 ViewPoint(float viewportX, float viewportY, float distance, float viewAspect) const;

  struct Drawer {
    int handle;
    OverlayDrawer draw;
  };
  std::vector<Drawer> overlayDrawers_;
  int nextDrawerHandle_ = 1;
};

}  // namespace engine
