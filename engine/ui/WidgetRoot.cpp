/*
 * Scales UI trees to the screen and builds their camera and root object. Enabled roots and those
 * registered by hand share one list; each Update sets the scale from the orthographic size and the
 * active height. CreateWithCamera puts no WidgetRoot on the root object it returns; that is left
 * to the caller.
 */
#include "engine/ui/WidgetRoot.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetCamera.h"

namespace engine {

namespace {

std::vector<WidgetRoot*>& registry() {
  static std::vector<WidgetRoot*> roots;
  return roots;
}

// The UI camera sits this far behind the nearest depth layer (in world units per unit of
// orthographic size) and sees this deep.
constexpr float kCameraBack = 5.0f;
constexpr float kCameraFar = 10.0f;

}  // namespace

// At least 1, since UpdateScale divides by it.
int WidgetRoot::activeHeight() const {
  if (scalingStyle == Scaling::PixelPerfect) return std::max(Screen::height(), 1);
  return std::max(manualHeight, 1);
}

void WidgetRoot::UpdateScale() {
  float s = orthographicSize * 2.0f / static_cast<float>(activeHeight());
  if (!MathUtil::Approximately(transform().localScale.x, s)) transform().localScale = Vector3(s, s, s);
}

const std::vector<WidgetRoot*>& WidgetRoot::list() { return registry(); }

void WidgetRoot::Register(WidgetRoot* root) {
  if (std::find(registry().begin(), registry().end(), root) == registry().end()) registry().push_back(root);
}

void WidgetRoot::Unregister(WidgetRoot* root) { std::erase(registry(), root); }

void WidgetRoot::OnEnable() { Register(this); }

void WidgetRoot::OnDisable() { Unregister(this); }

WidgetRoot::Parts WidgetRoot::CreateWithCamera(Scene& scene, const char* name, int layer, float size) {
  std::string base(name);
  GameObject& cameraObject = scene.CreateGameObject(base + "Camera");
  cameraObject.layer = layer;
  // Puts z 0 in the middle of the depth it sees: with size 1 the camera stands at z -5 and reaches
  // z 5.
  cameraObject.transform().localPosition = Vector3(0, 0, -kCameraBack * size);
  auto* camera = cameraObject.AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = size;
  camera->nearClipPlane = 0.0f;
  camera->farClipPlane = kCameraFar * size;
  camera->clearFlags = CameraClearFlags::Depth;
  // The layer is a shift count here, so it must be 0 to 31.
  camera->cullingMask = 1u << static_cast<std::uint32_t>(layer);
  camera->depth = 10.0f;
  cameraObject.AddComponent<WidgetCamera>();

  GameObject& mirror = scene.CreateGameObject(base + "Mirror");
  mirror.layer = layer;
  mirror.transform().localScale = Vector3(-1, 1, 1);
  GameObject& rootObject = scene.CreateGameObject(base, &mirror.transform());
  rootObject.layer = layer;
  return {&cameraObject, &rootObject};
}

}  // namespace engine
