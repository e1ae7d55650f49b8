// The shell's start: one touch at a time, the screen kept awake, the banner switched on.
#include "shell/OrinApplication.h"

#include <gtest/gtest.h>

#include "tests/DebugBuildFlag.h"

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"

namespace {

// Stands in for the banner view: it only records what it is told.
class BannerProbe : public engine::Component {
 public:
  // The macro declares the BindMessages that is defined below the class.
  ENGINE_MESSAGES(BannerProbe)
  std::vector<bool> updates;
  void UpdateEnabled(bool enabled) { updates.push_back(enabled); }
};

// Ties the text name to the method, so code that knows only the string can reach the probe. The
// string is separate from the method's name: renaming one does not change the other.
void BannerProbe::BindMessages(engine::MessageTable& table) {
  table.Bind("UpdateEnabled", &BannerProbe::UpdateEnabled);
}

TEST(OrinApplicationTest, AtStartOneTouchIsReportedTheScreenStaysAwakeAndTheBannerIsOn) {
  // Both settings start opposite to what is checked below, so the checks cannot pass unless
  // something in the frame changes them.
  engine::Input::SetMultiTouchEnabled(true);
  engine::Screen::SetSleepTimeout(engine::Screen::kSystemSetting);
  engine::Scene scene;
  auto* banner = scene.CreateGameObject("Banner").AddComponent<BannerProbe>();
  auto* shell = scene.CreateGameObject("OrinApplication").AddComponent<OrinApplication>();
  // Set before the single Step, because the checks look at what has happened by the end of that
  // one frame.
  shell->adBanner = &banner->gameObject();
  engine::FrameLoop::Step(scene, 1.0f / 60.0f);
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  // The whole list is compared, so a second call, or a false before the true, fails as well.
  EXPECT_EQ(banner->updates, std::vector<bool>{true});
  EXPECT_EQ(OrinApplication::GetInstance(), shell);
  // The timeout is static and outlives the scene, so it is put back for the tests that follow.
  engine::Screen::SetSleepTimeout(engine::Screen::kSystemSetting);
}

// The error line is a debug build's; a release build removes the second shell silently.
TEST(OrinApplicationTest, ASecondShellLogsTheErrorAndRemovesItself) {
  for (bool debug : {true, false}) {
    DebugBuildFlag build(debug);
    std::vector<std::string> errors;
    // The sink holds a reference to errors, which lives for one pass of the loop, so it has to be
    // replaced before the pass ends. Lines below Error level are dropped and cannot upset the
    // comparison.
    engine::Console::SetSink([&](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    engine::Scene scene;
    auto* first = scene.CreateGameObject("First").AddComponent<OrinApplication>();
    engine::GameObject& other = scene.CreateGameObject("Second");
    other.AddComponent<OrinApplication>();
    engine::FrameLoop::Step(scene, 1.0f / 60.0f);
    engine::Console::SetSink({});
    EXPECT_EQ(OrinApplication::GetInstance(), first) << "debug " << debug;
    EXPECT_EQ(other.GetComponent<OrinApplication>(), nullptr) << "debug " << debug;
    EXPECT_EQ(errors, debug ? std::vector<std::string>{"シングルトンが多重起動されています"} : std::vector<std::string>{})
        << "debug " << debug;
    engine::Screen::SetSleepTimeout(engine::Screen::kSystemSetting);
  }
}

}  // namespace
