/*
 * Checks the texts of the shell against the real localization tables and the choice of language at
 * start. OrinText turns a TYPE into a key that Localization looks up in the current language;
 * OrinLocalize picks that language from the device, or from one the program has set. Tables and
 * languages are process-wide, so the fixture loads and clears them around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/device/SystemLanguage.h"
#include "engine/host/FrameLoop.h"
#include "engine/ui/Localization.h"
#include "shell/OrinLocalize.h"
#include "shell/OrinText.h"

namespace {

// The repository root; ctest gives it to every test.
std::filesystem::path SourceDir() {
  // Without the variable the working directory is used, which then has to be the repository root.
  const char* root = std::getenv("DICE_SOURCE_DIR");
  return root ? std::filesystem::path(root) : std::filesystem::current_path();
}

using engine::Localization;

class OrinTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::Clear();
    Localization::LoadDirectory(SourceDir() / "assets/localization");
  }
  void TearDown() override {
    Localization::Clear();
    OrinLocalize::SetSystemLanguage("");
  }
};

TEST_F(OrinTextTest, EveryKeyHasATextInBothLanguages) {
  for (const char* language : {"Japanese", "English"}) {
    // Stops on failure, because the lookups below would otherwise test whatever language was
    // current before.
    ASSERT_TRUE(Localization::SetLanguage(language)) << language;
    // Relies on TYPE running from 0 to TYPE_COUNT - 1 without gaps. A new value needs a text in
    // both tables before this passes.
    for (int i = 0; i < OrinText::TYPE_COUNT; ++i) {
      auto type = static_cast<OrinText::TYPE>(i);
      EXPECT_TRUE(Localization::Has(OrinText::KeyName(type))) << language << " lacks " << OrinText::KeyName(type);
    }
  }
}

TEST_F(OrinTextTest, GetTextReadsTheCurrentLanguage) {
  Localization::SetLanguage("English");
  EXPECT_EQ(OrinText::GetText(OrinText::TYPE::YES), "Yes");
  Localization::SetLanguage("Japanese");
  EXPECT_EQ(OrinText::GetText(OrinText::TYPE::YES), "はい");
  EXPECT_EQ(OrinText::KeyName(OrinText::TYPE::REVIEW_IGNORE), "REVIEW_IGNORE");
  EXPECT_EQ(OrinText::GetMarketURL().rfind("https://", 0), 0u);
}

TEST_F(OrinTextTest, LocalizeAdoptsTheDeviceLanguageWhenATableHasIt) {
  // Starts from the other language so that the change made by the component is visible.
  Localization::SetLanguage("English");
  OrinLocalize::SetSystemLanguage("Japanese");
  engine::Scene scene(1);
  scene.CreateGameObject("Localize").AddComponent<OrinLocalize>();
  engine::FrameLoop::Step(scene, 1.0f / 60);
  EXPECT_EQ(Localization::language(), "Japanese");

  OrinLocalize::SetSystemLanguage("Unknown");
  // No table has this language, so Apply reports false and the current one stays.
  EXPECT_FALSE(OrinLocalize::Apply(OrinLocalize::SystemLanguage()));
  EXPECT_EQ(Localization::language(), "Japanese");
}

TEST(OrinLocalizeTest, NamesTheLanguageOfALocale) {
  // Only the language part counts; the region and the encoding behind it are ignored.
  EXPECT_EQ(engine::SystemLanguage::NameFromLocale("ja_JP.UTF-8"), "Japanese");
  EXPECT_EQ(engine::SystemLanguage::NameFromLocale("en"), "English");
  EXPECT_EQ(engine::SystemLanguage::NameFromLocale("C"), "Unknown");
  EXPECT_EQ(engine::SystemLanguage::NameFromLocale(""), "Unknown");
}

TEST(OrinLocalizeTest, TheProgramsLanguageOverridesTheLocale) {
  ::setenv("LC_ALL", "en_US.UTF-8", 1);
  EXPECT_EQ(OrinLocalize::SystemLanguage(), "English");
  OrinLocalize::SetSystemLanguage("Japanese");
  // LC_ALL still names English here, so the answer can come only from the language just set.
  EXPECT_EQ(OrinLocalize::SystemLanguage(), "Japanese");
  OrinLocalize::SetSystemLanguage("");
  ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
  // The changed variable is seen at once, so the locale is read on each call and not kept from the
  // first.
  EXPECT_EQ(OrinLocalize::SystemLanguage(), "Japanese");
  ::unsetenv("LC_ALL");
}

}  // namespace
