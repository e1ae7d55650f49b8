#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "tests/persistence/CipherVectors.h"

// A scene over a fresh, empty data folder, with the store key of the known answers and the
// console's error lines collected.
class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "store-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    ::setenv("DICE_STORE_KEY", cipher_vectors::kKeyText, 1);
    engine::Application::SetPersistentDataPath(folder);
    engine::Application::SetDebugBuild(true);
    engine::Prefs::Close();
    engine::Console::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    scene = std::make_unique<engine::Scene>();
  }
  void TearDown() override {
    scene.reset();
    engine::Prefs::Close();
    engine::Console::SetSink({});
    ::unsetenv("DICE_STORE_KEY");
    std::filesystem::remove_all(folder);
  }

  // A new run on the same data: the store is closed and opened again under a new scene.
  void Restart() {
    scene.reset();
    engine::Prefs::Close();
    scene = std::make_unique<engine::Scene>();
  }

  std::filesystem::path folder;
  std::unique_ptr<engine::Scene> scene;
  std::vector<std::string> errors;
};
