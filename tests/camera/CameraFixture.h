/*
 * Gives each camera test a scene on a fresh data folder, with a recorded camera in place of a real
 * one and the log captured line by line. A test first sets permission and the recorded camera's
 * behaviour, then adds the sensor, and then steps frames by hand, since the sensor starts on the
 * first frame. The device state and the log sink are process-wide, so they are set before the
 * scene exists and put back after it is gone.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "camera/DiceCameraTexture.h"
#include "camera/WrapperCameraPermission.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Devices.h"
#include "engine/device/Permission.h"
#include "engine/device/WebCam.h"
#include "engine/host/FrameLoop.h"
#include "RecordedCamera.h"

// A scene holding the camera sensor and its permission requester on one object, a
// recorded camera as the machine's camera, a data folder of its own and the log lines.
class CameraFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-camera-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Devices::Reset();
    engine::Application::SetPersistentDataPath(folder);
    engine::Application::SetDebugBuild(true);
    // The sink captures this fixture, so it must be replaced before the fixture is destroyed.
    // Errors go into both lists.
    engine::Console::SetSink([this](engine::LogLevel level, std::string_view line) {
      log.emplace_back(line);
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    auto backend = std::make_unique<RecordedCamera>();
    // The pointer is taken before the move, which leaves the local one empty. WebCam owns the
    // camera from then on.
    recorded = backend.get();
    engine::WebCam::SetBackend(std::move(backend));
    scene = std::make_unique<engine::Scene>(3);
    scene->MakeCurrent();
  }
  void TearDown() override {
    // The scene goes first, while the sink and the camera backend its components may use are still
    // in place.
    scene.reset();
    engine::Console::SetSink({});
    engine::Devices::Reset();
    std::filesystem::remove_all(folder);
  }

  // The sensor, created as the scene would (it starts on the first frame).
  DiceCameraTexture& AddSensor(float timeOut = 60.0f) {
    // The batch spans the whole function, so both components are added and wired to each other
    // before it closes.
    engine::Scene::AwakeBatch batch(*scene);
    engine::GameObject& object = scene->CreateGameObject("CameraSensor");
    wrapper = object.AddComponent<WrapperCameraPermission>();
    wrapper->timeOut = timeOut;
    camera = object.AddComponent<DiceCameraTexture>();
    camera->permissionWrapper = wrapper;
    return *camera;
  }
  void Grant() { engine::Permission::Preset(engine::Permission::Camera, engine::Permission::Status::Granted); }
  void Step() { engine::FrameLoop::Step(*scene, kDt); }
  // Matches a whole line, not a part of one.
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  std::filesystem::path folder;
  std::unique_ptr<engine::Scene> scene;
  RecordedCamera* recorded = nullptr;
  WrapperCameraPermission* wrapper = nullptr;
  DiceCameraTexture* camera = nullptr;
  std::vector<std::string> log;
  std::vector<std::string> errors;
};
