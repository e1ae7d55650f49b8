#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/TableScene.h"
#include "app/TableUi.h"
#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceDataSet.h"
#include "dice/DiceMain.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetCamera.h"
#include "persistence/OrinSave.h"
#include "tests/engine/host/FixedSteps.h"

// The real table over a fresh data folder, headless at 60 frames per second, with the
// console's error lines collected. Restart() ends the run and starts a new one over the
// same folder, as quitting and launching the app again would.
class TableFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-history-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    engine::Prefs::Close();
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Application::SetDebugBuild(true);
    engine::Console::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    engine::Input::Reset();
    engine::WidgetCamera::ResetTouch();
    engine::Screen::SetSize(540, 960);
    Build();
  }
  void TearDown() override {
    scene.reset();
    engine::Prefs::Close();
    engine::Console::SetSink({});
    std::filesystem::remove_all(dataDir);
  }

  // The scene with or without the screen; the table's dice are stored before it starts.
  void Build(bool withUi = false) {
    scene = std::make_unique<engine::Scene>(7);
    scene->MakeCurrent();
    table = BuildTableScene(*scene);
    main = table.main;
    if (withUi) {
      engine::GameObject& cameraObject = scene->CreateGameObject("TableCamera");
      auto* camera = cameraObject.AddComponent<engine::Camera>();
      cameraObject.transform().localPosition = {0.0f, 30.0f, 0.0f};
      cameraObject.transform().LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
      ui = BuildTableUi(*scene, table, *camera);
    }
  }
  void Restart(bool withUi = false) {
    scene.reset();
    engine::Prefs::Close();
    Build(withUi);
  }
  void StoreTable(const std::vector<DiceResourceData>& dice) {
    DiceResourceDataSet::Write(DiceDataSet::ID_CURRENT_DICE_LIST, dice);
  }

  void Step() { FixedSteps::Step(*scene); }
  void Run(float seconds) { FixedSteps::Run(*scene, seconds); }
  bool RunUntil(const std::function<bool()>& condition, float seconds) {
    return FixedSteps::RunUntil(*scene, condition, seconds);
  }
  bool Idle() const { return main->state == DiceMain::STATE::DEFAULT && !main->isAddingDice; }
  // Runs until the table's set is built and its first result is in.
  void Settle() { ASSERT_TRUE(RunUntil([&] { return Idle() && !main->GetLogList().empty(); }, 20.0f)); }
  std::string Stored(std::string_view key) { return OrinSave::GetInstance()->ReadString(key, ""); }
  bool HasError(const std::string& line) const {
    for (const std::string& error : errors) {
      if (error == line) return true;
    }
    return false;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<engine::Scene> scene;
  TableSceneParts table;
  TableUiParts ui;
  DiceMain* main = nullptr;
  std::vector<std::string> errors;
};
