/*
 * Checks how a touch on the table becomes a carried, dropped or thrown die. The flick cases fill
 * the drag log of a lone DiceTouch by hand and compare the vector that CheckFlick returns. The
 * table tests run the longer path: a world point is turned into a screen position, fed in as a
 * pointer event and handled in the next frame, after which the die's position and the last flick
 * are read. Their shared scene resets the screen, input and gesture settings that live outside it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "dice/DiceTouch.h"
#include "engine/core/Scene.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/gesture/TouchGestures.h"
#include "engine/host/FrameLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetCamera.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Phase = engine::PointerEvent::Phase;

// One drag log and the flick expected from it; an empty `flick` means that the die must not be
// thrown. The threshold is compared with a squared length, so 0.01 stands for 0.1.
struct FlickCase {
  const char* name;
  std::vector<Vector3> positions;  // logged oldest first
  float flickSqrMagnitude;
  std::optional<Vector3> flick;
};

class DiceTouchFlickTest : public ::testing::TestWithParam<FlickCase> {};

TEST_P(DiceTouchFlickTest, FlickVectorFromTheDragLog) {
  const FlickCase& c = GetParam();
  engine::Scene scene(1);
  auto* touch = scene.CreateGameObject("Touch").AddComponent<DiceTouch>();
  touch->flickSqrMagnitude = c.flickSqrMagnitude;
  for (const Vector3& position : c.positions) touch->AddDragLog(position);
  std::optional<Vector3> flick = touch->CheckFlick(nullptr);
  ASSERT_EQ(flick.has_value(), c.flick.has_value()) << c.name;
  // The check above made both sides agree, so past this line the result and the expected flick
  // both hold a value.
  if (!flick) return;
  EXPECT_NEAR(flick->x, c.flick->x, 1e-5f) << c.name;
  EXPECT_FLOAT_EQ(flick->y, 0.0f) << c.name;
  EXPECT_NEAR(flick->z, c.flick->z, 1e-5f) << c.name;
  EXPECT_EQ(touch->lastFlick(), flick);
}

// The expected vectors are twice the averaged movement, with the length kept between 1 and 2.
// Three positions 0.9 apart give 1.8 / 3 = 0.6, doubled to 1.2. Steps of 5 give 6.67, cut to 2;
// steps of 0.2 give 0.27, raised to 1. The slow drag averages 0.033, whose square is below the
// threshold of 0.01, so it gives no flick.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiceTouchFlickTest,
    ::testing::Values(
        FlickCase{"tap without movement", {{1, 0.5f, 1}, {1, 0.5f, 1}, {1, 0.5f, 1}}, 0.0001f, std::nullopt},
        FlickCase{"one frame of dragging", {{0, 0, 0}}, 0.0f, std::nullopt},
        FlickCase{"slow drag", {{0, 0, 0}, {0.05f, 0, 0}, {0.1f, 0, 0}}, 0.01f, std::nullopt},
        FlickCase{"very fast flick is throttled to 2", {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, 0.01f, Vector3(0, 0, 2)},
        FlickCase{"barely fast enough is raised to 1", {{0, 0, 0}, {0.2f, 0, 0}, {0.4f, 0, 0}}, 0.01f, Vector3(1, 0, 0)},
        // Two positions: one step divided by two. Three: two steps divided by three.
        FlickCase{"two logged positions", {{0, 0, 0}, {1.5f, 0, 0}}, 0.01f, Vector3(1.5f, 0, 0)},
        FlickCase{"three logged positions", {{0, 0, 0}, {0, 0, -0.9f}, {0, 0, -1.8f}}, 0.01f, Vector3(0, 0, -1.2f)},
        // Only the three newest positions count, and heights never do.
        FlickCase{"older positions and heights ignored", {{-50, 0, 0}, {0, 0, 0}, {0.9f, 3, 0}, {1.8f, 9, 0}}, 0.01f,
                  Vector3(1.2f, 0, 0)}),
    [](const ::testing::TestParamInfo<FlickCase>& param) {
      std::string name = param.param.name;
      // gtest accepts only letters, digits and underscores in these names. The cast is needed
      // because isalnum is undefined for negative char values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(DiceTouchTest, IsDragedAnswersForTheLatestDragUntilTheNextOneStarts) {
  engine::Scene scene(1);
  auto* touch = scene.CreateGameObject("Touch").AddComponent<DiceTouch>();
  // A squared distance, so the limit is 0.5 units. 0.3 squared is 0.09 and does not count as a
  // drag; 0.6 squared is 0.36 and does, although neither step alone was long enough.
  touch->dragSqrMagnitude = 0.25f;
  touch->AddDragLog(Vector3(0, 0, 0));
  touch->AddDragLog(Vector3(0.3f, 0, 0));
  EXPECT_FALSE(touch->IsDraged());
  touch->AddDragLog(Vector3(0.6f, 0, 0));
  EXPECT_TRUE(touch->IsDraged());
  // Emptying the log must not clear the answer, so it can still be asked after the finger has
  // lifted. The first position of the next drag clears it.
  touch->dragLogNum = 0;  // the drag ended
  EXPECT_TRUE(touch->IsDraged());
  touch->AddDragLog(Vector3(5, 0, 5));  // the next drag's first position
  EXPECT_FALSE(touch->IsDraged());
}

constexpr int kDiceLayer = 8;
constexpr int kWallLayer = 9;

// A top-down table camera over a die at the centre and a wall at x = 3.
struct TableScene {
  engine::Scene scene{3};
  engine::Camera* camera = nullptr;
  engine::GameObject* die = nullptr;
  DiceTouch* touch = nullptr;

  TableScene() {
    engine::Screen::SetSize(640, 960);
    engine::Input::Reset();
    engine::WidgetCamera::ResetTouch();
    engine::TouchGestures::SetEnabled(true);
    // Without gravity the die keeps its height and moves only through the touch, so its position
    // can be checked closely.
    engine::PhysicsWorld::Install(scene).gravity = Vector3::zero();
    engine::GameObject& cameraObject = scene.CreateGameObject("TableCamera");
    cameraObject.transform().localPosition = Vector3(0, 10, 0);
    // The camera looks straight down, so the usual upward vector would be parallel to the view; +z
    // is given as the top of the screen instead.
    cameraObject.transform().LookAt(Vector3::zero(), Vector3(0, 0, 1));
    camera = cameraObject.AddComponent<engine::Camera>();
    die = &scene.CreateGameObject("Die");
    die->layer = kDiceLayer;
    die->transform().localPosition = Vector3(0, 0.5f, 0);
    die->AddComponent<engine::BoxCollider>();
    die->AddComponent<engine::Rigidbody>()->useGravity = false;
    engine::GameObject& wall = scene.CreateGameObject("WallRight");
    wall.layer = kWallLayer;
    wall.transform().localPosition = Vector3(3, 0.5f, 0);
    wall.AddComponent<engine::BoxCollider>();
    auto* gestures = scene.CreateGameObject("Gestures").AddComponent<engine::TouchGestures>();
    gestures->touchCamera = camera;
    // Layer numbers become bit masks here. The wall's layer is left out, so a touch can pick up
    // the die but never the wall.
    gestures->pickableLayers = 1 << kDiceLayer;
    touch = scene.CreateGameObject("DiceTouch").AddComponent<DiceTouch>();
    touch->wallLayerMask = 1 << kWallLayer;
    touch->flickSqrMagnitude = 0.01f;
    touch->dragSqrMagnitude = 0.25f;
    // One frame runs before the first touch, so the components are already in the scene's update
    // when it arrives.
    Step();
  }

  Vector2 ScreenOf(Vector3 world) const {
    Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  // One event per frame, so the distance between two calls is also the finger's speed per frame.
  void Feed(Phase phase, Vector3 world) {
    engine::Input::FeedPointer(engine::PointerEvent{phase, 0, ScreenOf(world)});
    Step();
  }
  void Step() { engine::FrameLoop::Step(scene, 1.0f / 60.0f); }
};

TEST(DiceTouchTest, SlowDragCarriesTheDieAndDropsItWithoutAThrow) {
  TableScene s;
  s.Feed(Phase::Began, Vector3(0.2f, 0.5f, 0));  // grabbed off its centre
  EXPECT_TRUE(s.touch->isDraging);
  // The distance from the die's centre to the grabbed point, on the table plane only. It keeps the
  // die from jumping to the finger.
  EXPECT_NEAR(s.touch->deltaPosition.x, 0.2f, 1e-3f);
  EXPECT_FLOAT_EQ(s.touch->deltaPosition.y, 0.0f);
  // The finger goes from 0.2 to 1.2 in steps of 0.05, too slow for a flick. With the grab offset
  // of 0.2 taken off, the die should end at 1.0; the tolerance of 0.06 allows for about one step
  // of lag.
  for (int i = 1; i <= 20; ++i) s.Feed(Phase::Moved, Vector3(0.2f + 0.05f * static_cast<float>(i), 0.5f, 0));
  s.Feed(Phase::Ended, Vector3(1.2f, 0.5f, 0));
  s.Step();
  EXPECT_FALSE(s.touch->isDraging);
  EXPECT_FALSE(s.touch->lastFlick().has_value());
  Vector3 p = s.die->transform().position();
  EXPECT_NEAR(p.x, 1.0f, 0.06f);  // follows the finger, keeping the grab offset
  EXPECT_NEAR(p.y, 0.5f, 1e-3f);  // and its height
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  EXPECT_TRUE(s.touch->IsDraged());
}

TEST(DiceTouchTest, DraggingIntoAWallThrowsAtOnceAndTheRestOfTheTouchDoesNothing) {
  TableScene s;
  s.Feed(Phase::Began, Vector3(0, 0.5f, 0));
  float x = 0.0f;
  // The limit on x ends the loop if the wall never causes a throw, and the checks below then fail
  // instead of the test hanging.
  while (s.touch->isDraging && x < 5.0f) {
    x += 0.4f;
    s.Feed(Phase::Moved, Vector3(x, 0.5f, 0));
  }
  EXPECT_FALSE(s.touch->isDraging);
  ASSERT_TRUE(s.touch->lastFlick().has_value());
  Vector3 flick = *s.touch->lastFlick();
  EXPECT_GT(flick.x, 0.9f);
  EXPECT_NEAR(flick.magnitude(), 1.0f, 1e-4f);  // 0.4 per frame: raised to length 1
  // The throw comes before the finger reaches the middle of the wall at x = 3.
  EXPECT_LT(x, 3.0f);
  s.touch->AddDragLog(Vector3(99, 0, 99));  // mark the log so a further drag would show
  s.Feed(Phase::Moved, Vector3(-1, 0.5f, 0));
  s.Feed(Phase::Ended, Vector3(-1, 0.5f, 0));
  EXPECT_GT(s.die->transform().position().x, 1.5f);  // left near the wall, not carried back
  // The marker is still in the first slot, so the later move and release logged nothing over it.
  EXPECT_EQ(s.touch->dragLog[0], Vector3(99, 0, 99));
}

// The wall (x 2.5 to 3.5) is one unit thick: a finger that moves 1.5 units past it in one
// frame puts the target where the probe finds no wall. The way there crosses it: thrown.
TEST(DiceTouchTest, AFingerJumpingPastAWallInOneFrameThrowsTheDieInsteadOfPlacingItBeyond) {
  TableScene s;
  s.Feed(Phase::Began, Vector3(0, 0.5f, 0));
  // Half a unit wide on each side, the die reaches x = 2.0 here and is still clear of the wall, so
  // the drag goes on.
  s.Feed(Phase::Moved, Vector3(1.5f, 0.5f, 0));
  ASSERT_TRUE(s.touch->isDraging);
  s.Feed(Phase::Moved, Vector3(5.0f, 0.5f, 0));
  EXPECT_FALSE(s.touch->isDraging);
  ASSERT_TRUE(s.touch->lastFlick().has_value());
  EXPECT_GT(s.touch->lastFlick()->x, 0.9f);
  s.Step();
  EXPECT_LT(s.die->transform().position().x, 2.5f) << "kept on this side of the wall";
}

TEST(DiceTouchTest, TouchOnNothingPickedIsIgnored) {
  TableScene s;
  // The die covers only x and z from -0.5 to 0.5, so this touch meets nothing on the pickable
  // layer. Moving on afterwards must not start a drag either.
  s.Feed(Phase::Began, Vector3(-2, 0.5f, 2));
  EXPECT_FALSE(s.touch->isDraging);
  s.Feed(Phase::Moved, Vector3(-1, 0.5f, 2));
  s.Feed(Phase::Ended, Vector3(-1, 0.5f, 2));
  EXPECT_FALSE(s.touch->lastFlick().has_value());
  EXPECT_EQ(s.die->transform().position(), Vector3(0, 0.5f, 0));
}

TEST(DiceTouchTest, DisabledComponentReceivesNoTouches) {
  TableScene s;
  s.touch->SetEnabled(false);
  s.Feed(Phase::Began, Vector3(0, 0.5f, 0));
  EXPECT_FALSE(s.touch->isDraging);
  s.touch->SetEnabled(true);
  // Ends the touch that began while the component was off, so that the next Began is a new touch
  // and shows that switching it back on works.
  s.Feed(Phase::Ended, Vector3(0, 0.5f, 0));
  s.Feed(Phase::Began, Vector3(0, 0.5f, 0));
  EXPECT_TRUE(s.touch->isDraging);
}

}  // namespace
