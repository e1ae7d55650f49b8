// The one effect player: its class-wide instance, the effect switch, the baked clips, and
// the frame-rate label beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/DiceFpsView.h"
#include "dice/DiceSoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelWidget.h"
#include "menu/DiceMenu.h"
#include "tests/DebugBuildFlag.h"
#include "tests/dice/SoundFixture.h"
#include "tests/engine/host/FixedSteps.h"

namespace {

using SE = DiceSoundManager::SE;

// Exercises sound effects through the static calls that game code uses, and reads back the names
// of the clips played. Calls reach the one registered manager and do nothing when there is none,
// when effects are switched off or when the effect has no clip. The fixture makes its scene
// current before each test. The frame-rate view is tested twice: in a scene together with its
// label and menu, and alone with times passed in by hand.
class DiceSoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.MakeCurrent(); }
  engine::Scene scene{3};
};

TEST_F(DiceSoundManagerTest, PlaysEachEffectsOwnClipOnlyWhileSwitchedOn) {
  DiceSoundManager& manager = AddSoundManager(scene);
  EXPECT_EQ(DiceSoundManager::GetInstance(), &manager);
  for (SE se : {SE::DECIDE, SE::DICE_ROLLING, SE::DICE_ROLL, SE::RESULT_VIEW, SE::CLEAR}) DiceSoundManager::PlaySE(se, 1.0f);
  DiceSoundManager::PlaySE(SE::NONE, 1.0f);
  EXPECT_EQ(PlayedNames(), (std::vector<std::string>{"DECIDE", "DICE_ROLLING", "DICE_ROLL", "RESULT_VIEW", "CLEAR"}))
      << "NONE never plays";
  DiceSoundManager::SetEnable(false);
  EXPECT_FALSE(manager.isEnable);
  DiceSoundManager::PlaySE(SE::DICE_ROLL, 1.0f);
  // The record of plays grows through the whole test, so an unchanged count of five means that
  // this call added nothing.
  EXPECT_EQ(PlayedNames().size(), 5u) << "switched off, nothing plays";
  // Effects go back on first, so that the silence checked next can only come from the missing
  // clip.
  DiceSoundManager::SetEnable(true);
  manager.clips[static_cast<int>(SE::LOCK)] = nullptr;
  DiceSoundManager::PlaySE(SE::LOCK, 1.0f);
  EXPECT_EQ(PlayedNames().size(), 5u) << "an effect without a clip is silent";
}

TEST_F(DiceSoundManagerTest, WithoutAnInstanceEveryCallIsSilent) {
  // The record of plays is reached through a static call and not through the scene, so it is
  // emptied before the test expects it to be empty.
  engine::AudioOutput::ClearPlays();
  // The test means nothing if an instance is left over, so it stops here in that case.
  ASSERT_EQ(DiceSoundManager::GetInstance(), nullptr);
  DiceSoundManager::SetEnable(true);
  DiceSoundManager::PlaySE(SE::DICE_ROLL, 1.0f);
  EXPECT_TRUE(PlayedNames().empty());
}

// The error line is a debug build's; a release build removes the second manager silently.
TEST_F(DiceSoundManagerTest, ASecondManagerIsAnErrorAndRemovesItself) {
  DiceSoundManager& first = AddSoundManager(scene);
  for (bool debug : {true, false}) {
    DebugBuildFlag build(debug);
    std::vector<std::string> errors;
    engine::Console::SetSink([&](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    scene.CreateGameObject("Another").AddComponent<DiceSoundManager>();
    // One step is enough for the second manager to report itself and leave. The next pass relies
    // on this, as it too must start with a single manager.
    FixedSteps::Step(scene);
    // The sink refers to the local error list, so it is removed before that list goes out of scope
    // at the end of the pass.
    engine::Console::SetSink({});
    EXPECT_EQ(errors, debug ? std::vector<std::string>{"シングルトンが多重起動されています"} : std::vector<std::string>{})
        << "debug " << debug;
    EXPECT_EQ(DiceSoundManager::GetInstance(), &first) << "debug " << debug;
    EXPECT_EQ(scene.FindObjectsOfType<DiceSoundManager>().size(), 1u) << "debug " << debug;
  }
}

TEST_F(DiceSoundManagerTest, TheBakedClipsCoverEffectsOneToNineByTheirNames) {
  auto clips = DiceSoundManager::LoadClips();
  ASSERT_EQ(clips.size(), static_cast<std::size_t>(DiceSoundManager::SE_COUNT));
  // Slot 0 stays empty so that an effect's number can be used directly as its index.
  EXPECT_EQ(clips[0], nullptr);
  for (int se = 1; se < DiceSoundManager::SE_COUNT; ++se) {
    ASSERT_NE(clips[static_cast<std::size_t>(se)], nullptr) << se;
    EXPECT_EQ(clips[static_cast<std::size_t>(se)]->name(), DiceSoundManager::Name(static_cast<SE>(se)));
    // Together with the line above this checks the round trip: number to name, and the clip's name
    // back to the same number.
    EXPECT_EQ(DiceSoundManager::FromName(clips[static_cast<std::size_t>(se)]->name()), static_cast<SE>(se));
  }
}

TEST_F(DiceSoundManagerTest, TheFrameRateLabelShowsZeroUntilAFullSecondThenTheRateRoundedUp) {
  auto* menu = scene.CreateGameObject("Menu").AddComponent<DiceMenu>();
  menu->isFpsEnable = true;
  engine::GameObject& object = scene.CreateGameObject("FpsLabel");
  auto* label = object.AddComponent<engine::LabelWidget>();
  auto* view = object.AddComponent<DiceFpsView>();
  view->label = label;
  view->menu = menu;
  // After 0.9 s the first one-second interval is still open, so no rate has been worked out. The
  // next run brings the total to 1.1 s and closes it.
  FixedSteps::Run(scene, 0.9f);
  EXPECT_EQ(label->text(), "fps:0");
  FixedSteps::Run(scene, 0.2f);
  EXPECT_EQ(label->text(), "fps:60") << "sixty frames in a second, whatever the float sum says";
  menu->isFpsEnable = false;
  FixedSteps::Step(scene);
  EXPECT_EQ(label->text(), "") << "the option off";
}

TEST(DiceFpsViewTest, CountsFramesOverEachIntervalAndRoundsTheRateUp) {
  DiceFpsView view;
  // The 59 calls end at 58 × 0.0169 = 0.98 s, just short of the interval, so frames are counted
  // but the rate stays at zero.
  for (int i = 0; i < 59; ++i) view.UpdateFPS(i * 0.0169f);
  EXPECT_FLOAT_EQ(view.frameRate, 0.0f);
  // The sixtieth call closes the interval: 60 frames over 1.0 s give 60. The count then restarts
  // at zero and the next interval is measured from 1.0.
  view.UpdateFPS(1.0f);
  EXPECT_NEAR(view.frameRate, 60.0f, 1e-4f);
  EXPECT_EQ(view.frame, 0);
  EXPECT_FLOAT_EQ(view.oldTime, 1.0f);
  struct Case {
    float rate;
    const char* text;
  };
  // Rates round up, so 59.2 shows 60 and 30.5 shows 31. The 60.0004 case allows for float error,
  // as plain rounding up would show 61.
  for (Case c : {Case{0.0f, "fps:0"}, Case{59.2f, "fps:60"}, Case{60.0f, "fps:60"}, Case{60.0004f, "fps:60"},
                 Case{30.5f, "fps:31"}, Case{1.0f, "fps:1"}})
    EXPECT_EQ(DiceFpsView::FormatRate(c.rate), c.text) << c.rate;
}

}  // namespace
