// The boot settings file through the file manager, on a scratch asset folder and on the
// one the app ships.
#include "shell/OrinSetting.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/FrameLoop.h"
#include "engine/resources/Resources.h"
#include "framework/files/OrinFile.h"
#include "framework/files/OrinFileManager.h"
#include "tests/framework/files/TinyPng.h"

namespace {

namespace fs = std::filesystem;


// std::ofstream creates no folders, so the parents are made first. Binary mode keeps the PNG bytes
// unchanged.
void WriteFile(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// Turns borrowed file pointers into paths, so that a failed comparison prints names and not
// addresses.
std::vector<std::string> Paths(const std::vector<OrinFile*>& files) {
  std::vector<std::string> paths;
  for (const OrinFile* file : files) paths.push_back(file->Path());
  return paths;
}

// Gives each test a scratch asset folder with four small pictures and collects the error lines.
// Tests write their own settings file and then call Boot.
class OrinSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousAssets = engine::Application::assetPath();
    // The process id keeps test programs running at the same time out of each other's folder; what
    // an earlier run left there is removed next.
    base = fs::temp_directory_path() / ("orin-setting-" + std::to_string(::getpid()));
    fs::remove_all(base);
    for (const char* picture : {"Boot/ad1.png", "Boot/ad2.png", "Boot/ja.png", "Boot/en.png"}) {
      WriteFile(base / picture, TinyPngBytes());
    }
    engine::Console::SetSink([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    UseAssets(base);
  }
  void TearDown() override {
    // The scene goes first, while the asset folder its components loaded from is still in place.
    scene.reset();
    UseAssets(previousAssets);
    OrinFileManager::Init("");
    engine::Console::SetSink({});
    fs::remove_all(base);
  }

  // The cached resources are dropped with each change of folder, since the same relative path may
  // name a different file in the new one.
  void UseAssets(const fs::path& folder) {
    engine::Application::SetAssetPath(folder);
    engine::Resources::UnloadAll();
  }

  // A new scene whose boot component reads `file` under "Boot/", run until it is through.
  OrinSetting& Boot(std::string fileName, std::string rootUrl = "Boot/") {
    // The new scene is built before the assignment destroys the old one, so it is made current
    // explicitly once the old one is gone.
    scene = std::make_unique<engine::Scene>(3);
    scene->MakeCurrent();
    auto* setting = scene->CreateGameObject("OrinSetting").AddComponent<OrinSetting>();
    // Both fields are set before the first step, because the component reads its file once frames
    // run.
    setting->rootUrl = std::move(rootUrl);
    setting->fileName = std::move(fileName);
    // Waits for the boot and for the files it requested, as the boot can end first. The limit of
    // 120 frames, two simulated seconds, turns a hang into a failed IsBootEnd check in the caller.
    for (int frame = 0; frame < 120 && !(setting->IsBootEnd() && OrinFileManager::IsLoadEndAll(false)); ++frame) {
      engine::FrameLoop::Step(*scene, 1.0f / 60.0f);
    }
    // The scene owns the component, so the reference is valid only until the next Boot or
    // TearDown.
    return *setting;
  }

  fs::path base;
  fs::path previousAssets;
  std::unique_ptr<engine::Scene> scene;
  std::vector<std::string> errors;
};

TEST_F(OrinSettingTest, RowsAreAppliedByTheirFirstCell) {
  WriteFile(base / "Boot/Setting.csv",
            "MyAdTexture,ad1.png\n"
            "Language,ja.png,0\n"
            "Unknown,ja.png\n"
            "MyAdTexture,ad2.png\n"
            "MyAdURL,https://example.com/dice-table/\n"
            "Language,en.png\n");
  // The rows cover three cases: a repeated MyAdTexture replaces the earlier value, each Language
  // row appends in file order, and an unknown first cell is skipped without an error line. The
  // extra cell in the first Language row changes nothing.
  OrinSetting& setting = Boot("Setting.csv");
  ASSERT_TRUE(setting.IsBootEnd());
  ASSERT_NE(setting.myAdTexture, nullptr);
  EXPECT_EQ(setting.myAdTexture->Path(), "Boot/ad2.png") << "the later row replaces the earlier one";
  EXPECT_TRUE(setting.myAdTexture->IsLoadEnd());
  EXPECT_EQ(setting.myAdTexture->FileType(), OrinFile::FILE_TYPE::TEXTURE);
  EXPECT_EQ(Paths(setting.languages), (std::vector<std::string>{"Boot/ja.png", "Boot/en.png"}));
  for (const OrinFile* language : setting.languages) EXPECT_TRUE(language->IsLoadEnd()) << language->Path();
  EXPECT_EQ(setting.myAdURL, "https://example.com/dice-table/");
  EXPECT_TRUE(errors.empty());
}

TEST_F(OrinSettingTest, OnlyUnknownRowsApplyNothing) {
  // The lower-case "language" shows that names are matched by case, and the empty line that a row
  // without cells does no harm.
  WriteFile(base / "Boot/Setting.csv", "Title,Dice\nlanguage,ja.png\n\n");
  OrinSetting& setting = Boot("Setting.csv");
  ASSERT_TRUE(setting.IsBootEnd());
  EXPECT_EQ(setting.myAdTexture, nullptr);
  EXPECT_TRUE(setting.languages.empty());
  EXPECT_TRUE(setting.myAdURL.empty());
}

TEST_F(OrinSettingTest, AMissingSettingsFileEndsTheBootWithAnErrorLineNamingIt) {
  OrinSetting& setting = Boot("Missing.csv");
  EXPECT_TRUE(setting.IsBootEnd()) << "the boot does not wait for ever";
  // Exactly one line: the missing file is reported once, not on every frame of the wait.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Boot/Missing.csv"), std::string::npos) << errors[0];
  EXPECT_EQ(setting.myAdTexture, nullptr);
  EXPECT_TRUE(setting.languages.empty());
}

TEST_F(OrinSettingTest, TheShippedSettingsFileLoadsWithEveryFileItNames) {
  // Leaves the scratch folder for the asset path that was set before SetUp, where the app's own
  // settings file lies.
  UseAssets(previousAssets);
  OrinSetting& setting = Boot("Setting.csv", "");
  ASSERT_TRUE(setting.IsBootEnd());
  // The streamed part is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_NE(setting.myAdTexture, nullptr);
  EXPECT_TRUE(setting.myAdTexture->IsLoadEnd()) << setting.myAdTexture->Path();
  EXPECT_FALSE(setting.myAdURL.empty());
  EXPECT_EQ(setting.languages.size(), 2u);
  for (const OrinFile* language : setting.languages) EXPECT_TRUE(language->IsLoadEnd()) << language->Path();
}

}  // namespace
