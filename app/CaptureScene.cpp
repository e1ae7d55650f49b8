/*
 * Fills an empty scene with what the icon capture needs: the renderer, the die templates, one
 * camera, one light without shadows, and the tool wired to its resource manager. The same options
 * go to the templates and the camera, so the view grows with the die.
 */
#include "app/CaptureScene.h"

#include "catalog/DiceResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "menu/DiceCapture.h"

namespace {

// The baked models have radius 1 scaled to the die's radius: a view of 1.3 radii each way
// from the centre keeps every kind whole with a margin.
constexpr float kViewRadii = 1.3f;
// The view is orthographic, so this distance does not change the die's size; it puts the die
// midway between the camera and the far plane at 20.
constexpr float kCameraDistance = 10.0f;

engine::Camera& AddCaptureCamera(engine::Scene& scene, const DicePrefabOptions& dice) {
  engine::GameObject& object = scene.CreateGameObject("CaptureCamera");
  object.transform().localPosition = {0.0f, 0.0f, -kCameraDistance};
  auto* camera = object.AddComponent<engine::Camera>();
  camera->orthographic = true;
  // Half the view's height: with the default radius of 0.5 it is 0.5 * 1.3 = 0.65.
  camera->orthographicSize = dice.dieRadius * kViewRadii;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = kCameraDistance * 2.0f;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = engine::Color::clear();
  return *camera;
}

void AddKeyLight(engine::Scene& scene) {
  engine::GameObject& object = scene.CreateGameObject("KeyLight");
  object.transform().localPosition = {4.0f, 6.0f, -8.0f};
  // Aimed after it is placed, since the direction depends on the light's position.
  object.transform().LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  object.AddComponent<engine::Light>()->shadows = false;
}

}  // namespace

CaptureSceneParts BuildCaptureScene(engine::Scene& scene, const DicePrefabOptions& dice) {
  engine::Scene::AwakeBatch batch(scene);
  CaptureSceneParts parts;
  engine::Renderer::Install(scene);
  // Registered first, so the templates are in the store before the manager and the tool are
  // created.
  RegisterDicePrefabs(dice);
  parts.camera = &AddCaptureCamera(scene, dice);
  AddKeyLight(scene);
  auto* resources = scene.CreateGameObject("DiceResourceManager").AddComponent<DiceResourceManager>();
  parts.capture = scene.CreateGameObject("DiceCapture").AddComponent<DiceCapture>();
  parts.capture->diceResourceManager = resources;
  return parts;
}
