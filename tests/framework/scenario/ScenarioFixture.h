#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/device/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "framework/scenario/OrinEngineHarness.h"
#include "framework/scenario/OrinInput.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/views/OrinMessageWindow.h"

// A fresh asset folder (files written by the test) and data folder, the console's lines
// collected ("E " for errors, "L " otherwise), and the scenario engine in a headless harness.
class ScenarioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "scenario-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Application::SetAssetPath(folder / "assets");
    engine::Application::SetPersistentDataPath(folder / "data");
    engine::Application::SetDebugBuild(true);
    engine::Resources::UnloadAll();
    engine::Prefs::Close();
    engine::Input::Reset();
    engine::Console::SetSink([this](engine::LogLevel level, std::string_view text) {
      log.push_back((level == engine::LogLevel::Error ? "E " : "L ") + std::string(text));
    });
    harness = std::make_unique<OrinEngineHarness>();
  }
  void TearDown() override {
    harness.reset();
    engine::Prefs::Close();
    engine::Input::Reset();
    engine::Console::SetSink({});
    std::filesystem::remove_all(folder);
  }

  void WriteAsset(const std::string& path, std::string_view content) {
    const std::filesystem::path file = folder / "assets" / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  // A file of the playthrough data set in tests/, copied to `path` of the asset folder.
  void CopyAsset(const std::string& playthroughPath, const std::string& path) {
    const std::filesystem::path file = folder / "assets" / path;
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(PlaythroughFolder() / playthroughPath, file, std::filesystem::copy_options::overwrite_existing);
  }
  static std::filesystem::path PlaythroughFolder() {
    const char* source = std::getenv("DICE_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "tests/framework/scenario/data/Playthrough";
  }
  // A setting file at Data/Setting.csv naming `start` and every table written, and its scenarios.
  void WriteScenario(const std::string& label, std::string_view csv) { WriteAsset("Data/Scenario/" + label + ".csv", csv); }
  void StartData(const std::string& setting = "StartScenario,start\n") {
    WriteAsset("Data/Setting.csv", setting);
    engine().StartEngine("Data/Setting.csv");
  }

  // A new scene with a new engine and file manager, reading the asset folder afresh.
  void Restart() {
    harness.reset();
    engine::Resources::UnloadAll();
    harness = std::make_unique<OrinEngineHarness>();
  }

  OrinMainEngine& engine() { return harness->engine(); }
  OrinMessageWindow& window() { return *engine().messageWindow; }
  OrinInput& input() { return *engine().input; }
  void Step(int frames = 1) { harness->Step(frames); }
  // Taps the message area and steps one frame.
  void TapBg() {
    input().TapBg();
    Step();
  }
  // Steps until the window shows `text` and waits, at most 20 frames.
  bool ShowsText(const std::string& text) {
    return harness->RunUntil([&] { return window().IsWait() && window().Text() == text; }, 20);
  }

  bool Logged(std::string_view line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
  int CountLogged(std::string_view prefix) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
  }

  std::filesystem::path folder;
  std::vector<std::string> log;
  std::unique_ptr<OrinEngineHarness> harness;
};
