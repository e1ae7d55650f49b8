#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

namespace render_test {

using namespace engine;

// A small scene: a camera five units in front of the origin looking at it, a key light
// from the upper left, a renderer installed; pictures are 320 x 240.
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    Screen::SetSize(kWidth, kHeight);
    if (!OffscreenContext::MakeCurrent()) GTEST_SKIP() << "no offscreen GL: " << OffscreenContext::lastError();
    Renderer::Install(scene);
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.transform().SetPosition({0, 0, 5});
    cameraObject.transform().LookAt({0, 0, 0});
    camera = cameraObject.AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1.0f);
    GameObject& lightObject = scene.CreateGameObject("Light");
    lightObject.transform().LookAt({0.4f, -1.0f, -0.6f});
    light = lightObject.AddComponent<Light>();
  }

  MeshRenderer* AddCube(const std::string& name, Vector3 position, std::shared_ptr<Material> material,
                        float size = 1.0f) {
    GameObject& object = scene.CreateGameObject(name);
    object.transform().SetPosition(position);
    auto* renderer = object.AddComponent<MeshRenderer>();
    renderer->mesh = Mesh::Cube(size);
    renderer->materials.push_back(std::move(material));
    return renderer;
  }

  static std::shared_ptr<Material> Solid(Color color, std::string shader = "opaque") {
    return std::make_shared<Material>(std::move(shader), color);
  }

  std::shared_ptr<Texture> Render() {
    auto picture = Capture::RenderScene(scene, kWidth, kHeight);
    EXPECT_NE(picture, nullptr);
    return picture;
  }

  // Keeps the picture beside the test binary's working folder, for a person to look at.
  static void Keep(const Texture& picture, const std::string& name) {
    picture.WritePng(std::filesystem::path("test-pictures") / (name + ".png"));
  }

  // The pixel where the camera says a world point lands.
  Color PixelAt(const Texture& picture, Vector3 world) const {
    Vector3 screen = camera->WorldToScreenPoint(world);
    return picture.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }

  Scene scene{7};
  Camera* camera = nullptr;
  Light* light = nullptr;
};

}  // namespace render_test
