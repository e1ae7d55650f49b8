#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/TableScene.h"
#include "app/TableUi.h"
#include "catalog/DiceResourceDataSet.h"
#include "dice/Dice3DOffset.h"
#include "dice/DiceMain.h"
#include "catalog/DiceData.h"
#include "dice/DiceTitle.h"
#include "dice/DiceTouch.h"
#include "dice/Die.h"
#include "dice/ui/OrinCameraManager.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/WidgetCamera.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/WidgetAnchor.h"
#include "engine/ui/Utf8.h"
#include "persistence/OrinSave.h"
#include "catalog/DiceResourceManager.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Phase = engine::PointerEvent::Phase;

// Falls back to the working directory when DICE_BINARY_DIR is unset.
std::filesystem::path OutputFolder() {
  const char* binary = std::getenv("DICE_BINARY_DIR");
  return std::filesystem::path(binary ? binary : ".") / "test-output";
}

struct MainScreen {
  engine::Scene scene{11};
  TableSceneParts table;
  TableUiParts ui;
  engine::Camera* tableCamera = nullptr;

  MainScreen() {
    engine::Screen::SetSize(540, 960);  // 9:16
    engine::Input::Reset();
    engine::WidgetCamera::ResetTouch();
    // A folder per test: the suite runs them side by side, and one removing a folder another
    // is writing into failed now and then ("Directory not empty").
    std::filesystem::path data =
        OutputFolder() / ("table-ui-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data);
    engine::Renderer::Install(scene);
    table = BuildTableScene(scene);
    // The main screen as it is once the first-run tutorial has been played.
    OrinSave::GetInstance()->WriteBool(OrinSave::KEY_BOOL::END_TUTORIAL, true);
    engine::GameObject& cameraObject = scene.CreateGameObject("TableCamera");
    cameraObject.transform().localPosition = Vector3(0, 14, -2.5f);
    cameraObject.transform().LookAt(Vector3(0, 0, 0.5f), Vector3(0, 0, 1));
    tableCamera = cameraObject.AddComponent<engine::Camera>();
    tableCamera->fieldOfView = 40.0f;
    ui = BuildTableUi(scene, table, *tableCamera);
  }

  void Step() { engine::FrameLoop::Step(scene, 1.0f / 60.0f); }
  // The first-run dice have been built, have come to rest and their total is shown.
  bool ResultShown() const { return table.main->state == DiceMain::STATE::DEFAULT && !ui.totalLabel->text().empty(); }
  // Tests the condition before each step, so one that already holds costs no frame, and once more
  // after the last step. With 1200 frames the limit is 20 seconds of scene time.
  bool RunUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  Vector2 RollButtonOnScreen() const {
    Vector3 screen = ui.uiCamera->WorldToScreenPoint(ui.rollButton->transform().position());
    return {screen.x, screen.y};
  }
  // Each event gets a frame of its own, so a press and its release are never handled in the same
  // step.
  void Feed(Phase phase, Vector2 at) {
    engine::Input::FeedPointer(engine::PointerEvent{phase, 0, at});
    Step();
  }
};

TEST(TableUiTest, HoldAndReleaseTheRollButtonRollsAndShowsTheTotal) {
  MainScreen s;
  DiceMain& main = *s.table.main;
  ASSERT_TRUE(s.RunUntil([&] { return s.ResultShown(); }, 1200));

  // The layout of a 9:16 screen: taller virtual screen, widened arena.
  EXPECT_EQ(s.ui.cameraManager->CurrentHeight(), 1137);
  // MainScreen created the camera with 40 degrees, so 45 shows that the angle was changed after
  // that.
  EXPECT_FLOAT_EQ(s.tableCamera->fieldOfView, 45.0f);

  Vector2 button = s.RollButtonOnScreen();
  EXPECT_NEAR(button.x, 270.0f, 1.0f);  // centred, near the bottom
  EXPECT_LT(button.y, 300.0f);
  EXPECT_GT(button.y, 50.0f);
  auto hit = engine::WidgetCamera::Raycast(s.scene, button);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->gameObject, s.ui.rollButton);
  s.Feed(Phase::Began, button);
  EXPECT_EQ(main.state, DiceMain::STATE::ROLLING);
  // Thirty frames hold the button for half a second; the throw must wait for the release, however
  // long the press lasts.
  for (int i = 0; i < 30; ++i) s.Step();
  EXPECT_EQ(main.state, DiceMain::STATE::ROLLING);  // held: the dice float
  s.Feed(Phase::Ended, button);
  EXPECT_EQ(main.state, DiceMain::STATE::WAIT_ROLL_END);
  ASSERT_TRUE(s.RunUntil([&] { return main.state == DiceMain::STATE::DEFAULT; }, 1800));

  std::string total = std::to_string(main.CurrentDice().GetTotal());
  EXPECT_EQ(s.ui.totalLabel->text(), total);
  std::string title = main.CurrentDice().Resource().GetSimpleName();
  EXPECT_FALSE(title.empty());
  // The total must be right as soon as the state returns to DEFAULT, while the title is given one
  // more frame to catch up.
  s.Step();
  EXPECT_EQ(s.ui.title->GetText(), title);

  auto picture = engine::Capture::RenderScene(s.scene, 540, 960);
  // Only the pixel checks need a GL context, so the skip comes after all the checks of behaviour.
  if (!picture) GTEST_SKIP() << "no GL context on this machine";
  std::filesystem::create_directories(OutputFolder());
  picture->WritePng(OutputFolder() / "table-ui.png");
  // The roll button's light plate is drawn where the finger pressed it.
  engine::Color plate = picture->GetPixel(static_cast<int>(button.x) - 80, static_cast<int>(button.y) - 40);
  EXPECT_GT(plate.r, 0.8f);
  EXPECT_GT(plate.g, 0.8f);
}

TEST(TableUiTest, FlickingADieThrowsItAndATapLeavesItBe) {
  MainScreen s;
  DiceMain& main = *s.table.main;
  ASSERT_TRUE(s.RunUntil([&] { return s.ResultShown(); }, 1200));
  auto onScreen = [&](Vector3 world) {
    Vector3 screen = s.tableCamera->WorldToScreenPoint(world);
    return Vector2(screen.x, screen.y);
  };
  // The die farther from the roll button, so that the tap lands on the die, not the button.
  Vector2 button = s.RollButtonOnScreen();
  engine::GameObject* picked = nullptr;
  for (const auto& data : main.CurrentDice().DiceList()) {
    engine::GameObject& candidate = data->GetDie()->gameObject();
    // The first die is taken unconditionally, then replaced only by one strictly farther away, so
    // a tie keeps the earlier die.
    if (!picked || Vector2::Distance(onScreen(candidate.transform().position()), button) >
                       Vector2::Distance(onScreen(picked->transform().position()), button)) {
      picked = &candidate;
    }
  }
  engine::GameObject& die = *picked;
  Vector2 start = onScreen(die.transform().position());

  s.Feed(Phase::Began, start);  // a tap: no throw
  s.Feed(Phase::Ended, start);
  EXPECT_EQ(main.state, DiceMain::STATE::DEFAULT);
  EXPECT_FALSE(s.ui.touch->lastFlick().has_value());

  // Frames have run since the tap, so the position is read again instead of reusing the earlier
  // screen point.
  Vector3 from = die.transform().position();
  s.Feed(Phase::Began, onScreen(from));
  // Drags along world z in four frames, to 0.3, 0.6, 0.9 and 1.2 units from the die, and releases
  // at the last point. The camera was aimed with +z as its up direction, so this moves up the
  // screen.
  for (int i = 1; i <= 4; ++i) s.Feed(Phase::Moved, onScreen(from + Vector3(0, 0, 0.3f * static_cast<float>(i))));
  s.Feed(Phase::Ended, onScreen(from + Vector3(0, 0, 1.2f)));
  ASSERT_TRUE(s.ui.touch->lastFlick().has_value());
  EXPECT_GT(s.ui.touch->lastFlick()->z, 0.9f);  // thrown up the screen
  EXPECT_EQ(main.state, DiceMain::STATE::WAIT_ROLL_END);
  EXPECT_TRUE(s.RunUntil([&] { return main.state == DiceMain::STATE::DEFAULT; }, 1800));
}

TEST(TableUiTest, TitleIsCentredWhenShortAndRightAlignedWhenLong) {
  MainScreen s;
  DiceMain& main = *s.table.main;
  ASSERT_TRUE(s.RunUntil([&] { return s.ResultShown(); }, 1200));
  engine::LabelWidget& label = *s.ui.title->label;
  EXPECT_EQ(label.text(), "2D6");
  EXPECT_EQ(label.pivot, engine::Pivot::Center);
  // The title's anchor puts it back in place every frame; without it, only the title's own
  // pivot change can move the label, and it must not.
  label.gameObject().GetComponent<engine::WidgetAnchor>()->SetEnabled(false);
  label.transform().localPosition = {12.0f, -34.0f, label.transform().localPosition.z};  // z: its depth layer
  Vector3 placed = label.transform().localPosition;

  // A die of another type lengthens the full name, while the simple name must stay below seven
  // characters.
  DiceResourceData d20(DiceResourceData::TYPE::d20, DiceResourceData::MAT_TYPE::normal, DiceResourceData::COLOR::red,
                       DiceResourceData::FONT_TYPE::number);
  ASSERT_NE(main.AddDice(s.table.resourceManager->InstacitateDice(d20), d20), nullptr);
  s.Step();
  s.Step();
  EXPECT_EQ(label.text(), main.CurrentDice().Resource().GetSimpleName());
  EXPECT_LT(engine::Utf8::Length(label.text()), 7u);
  EXPECT_EQ(label.pivot, engine::Pivot::Center);

  // "2D6" has 3 characters and "2D6 +1D20" has 9, so the two names fall on either side of the
  // limit of 7 checked here.
  main.CloseMainUI(true);  // another screen opens: the full name "2D6 +1D20" shows
  s.Step();
  EXPECT_EQ(label.text(), main.CurrentDice().Resource().Name());
  EXPECT_GE(engine::Utf8::Length(label.text()), 7u);
  EXPECT_EQ(label.pivot, engine::Pivot::Right);
  // The pivot has changed from Center to Right, yet the position must equal the one saved before
  // the die was added.
  EXPECT_EQ(label.transform().localPosition, placed);
  main.OpenMainUI();
  s.Step();
  EXPECT_EQ(label.pivot, engine::Pivot::Center);
}

}  // namespace
