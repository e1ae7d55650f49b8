/*
 * Checks how touches become start, down and up callbacks, and which object each one picks.
 * GestureScene sets up the camera, a die with a collider and the recording callbacks; Feed sends
 * one pointer event and runs one frame, so each call stands for a frame. Callbacks and the enabled
 * switch are static in TouchGestures, so every scene must undo its own changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gesture/TouchGestures.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::PointerEvent;
using engine::TouchGestures;
using engine::Vector2;
using engine::Vector3;
using Phase = engine::PointerEvent::Phase;

// Used as a plain number for the object's layer and as a bit, 1 << 8 = 256, in the masks.
constexpr int kDiceLayer = 8;

// A table seen from above by a perspective camera, one die at its centre, and the UI.
struct GestureScene : UiTestScene {
  TouchGestures* gestures = nullptr;
  engine::GameObject* die = nullptr;
  std::vector<std::string> calls;
  std::vector<int> handles;

  GestureScene() {
    engine::PhysicsWorld::Install(scene);
    engine::GameObject& cameraObject = scene.CreateGameObject("TableCamera");
    cameraObject.transform().localPosition = Vector3(0, 10, 0);
    // The view points straight down the y axis, so y cannot serve as the up direction; z is given
    // instead.
    cameraObject.transform().LookAt(Vector3::zero(), Vector3(0, 0, 1));
    auto* tableCamera = cameraObject.AddComponent<engine::Camera>();
    tableCamera->cullingMask = 1u << kDiceLayer;
    die = &scene.CreateGameObject("Die");
    die->layer = kDiceLayer;
    die->AddComponent<engine::BoxCollider>();
    gestures = scene.CreateGameObject("Gestures").AddComponent<TouchGestures>();
    gestures->touchCamera = tableCamera;
    gestures->pickableLayers = 1 << kDiceLayer;
    TouchGestures::SetEnabled(true);
    // Builds a callback that writes its name and the picked object, for example "start Die", or
    // "start none" when the pick is null.
    auto record = [this](const char* name) {
      return [this, name](const engine::Gesture& g) {
        calls.push_back(std::string(name) + (g.pickedObject ? " " + g.pickedObject->name : " none"));
      };
    };
    handles = {TouchGestures::On_TouchStart(record("start")), TouchGestures::On_TouchDown(record("down")),
               TouchGestures::On_TouchUp(record("up"))};
  }
  ~GestureScene() {
    // The callbacks capture this scene, so they must be gone before it is, or the next test's
    // touches would call into a destroyed object.
    for (int handle : handles) TouchGestures::Remove(handle);
    TouchGestures::SetEnabled(true);
  }
  void Feed(Phase phase, Vector2 position) {
    engine::Input::FeedPointer(PointerEvent{phase, 0, position});
    Step();
  }
};

using Calls = std::vector<std::string>;

TEST(TouchGesturesTest, StartHeldEveryFrameAndEndWithThePickedObject) {
  GestureScene s;
  EXPECT_EQ(TouchGestures::instance(), s.gestures);
  s.Feed(Phase::Began, Vector2(320, 480));
  s.Step();
  s.Feed(Phase::Moved, Vector2(330, 480));
  s.Feed(Phase::Ended, Vector2(330, 480));
  // The frame of the press gives only start and the frame of the release only up; the idle frame
  // and the moved frame give one down each.
  EXPECT_EQ(s.calls, (Calls{"start Die", "down Die", "down Die", "up Die"}));
}

TEST(TouchGesturesTest, NothingPickedOffTheDieOrOnAnotherLayer) {
  GestureScene s;
  s.Feed(Phase::Began, Vector2(20, 20));
  s.Feed(Phase::Ended, Vector2(20, 20));
  // The collider stays where it was, but layer 2 is outside pickableLayers, so the same point now
  // picks nothing.
  s.die->layer = 2;
  s.Feed(Phase::Began, Vector2(320, 480));
  s.Feed(Phase::Ended, Vector2(320, 480));
  EXPECT_EQ(s.calls, (Calls{"start none", "up none", "start none", "up none"}));
}

TEST(TouchGesturesTest, ATouchThatStartsOnTheUiIsTheUis) {
  GestureScene s;
  s.AddBox("RollButton", Vector3(0, 0, 0), Vector3(100, 100, 0));
  s.Feed(Phase::Began, UiTestScene::ScreenPoint(0, 0));
  // The finger moves far from where it began, yet no gesture starts: the owner is settled when the
  // touch begins.
  s.Feed(Phase::Moved, UiTestScene::ScreenPoint(0, 300));
  s.Feed(Phase::Ended, UiTestScene::ScreenPoint(0, 300));
  EXPECT_TRUE(s.calls.empty());
}

TEST(TouchGesturesTest, TheGlobalSwitchSilencesEverything) {
  GestureScene s;
  TouchGestures::SetEnabled(false);
  s.Feed(Phase::Began, Vector2(320, 480));
  s.Feed(Phase::Ended, Vector2(320, 480));
  EXPECT_TRUE(s.calls.empty());

  TouchGestures::SetEnabled(true);
  s.Feed(Phase::Began, Vector2(320, 480));
  TouchGestures::SetEnabled(false);  // a filter opens mid-touch: the touch is dropped
  // This frame lets the gestures notice the switch while the finger is down. The touch is then
  // forgotten, so the release after switching on again gives no up.
  s.Step();
  TouchGestures::SetEnabled(true);
  s.Feed(Phase::Ended, Vector2(320, 480));
  EXPECT_EQ(s.calls, (Calls{"start Die"}));
}

TEST(TouchGesturesTest, RemovedCallbacksAreNotCalled) {
  GestureScene s;
  // Entry 1 is the down callback. The destructor passes the same handle to Remove again.
  TouchGestures::Remove(s.handles[1]);
  s.Feed(Phase::Began, Vector2(320, 480));
  s.Step();
  s.Feed(Phase::Ended, Vector2(320, 480));
  EXPECT_EQ(s.calls, (Calls{"start Die", "up Die"}));
}

TEST(TouchGesturesTest, ACallbackThatRemovesAnotherStopsItAtOnce) {
  GestureScene s;
  int later = 0;
  int laterHandle = 0;
  // laterHandle is captured by reference because it gets its value on the next line. The test
  // relies on callbacks running in the order they were added.
  int remover = TouchGestures::On_TouchStart([&](const engine::Gesture&) { TouchGestures::Remove(laterHandle); });
  laterHandle = TouchGestures::On_TouchStart([&](const engine::Gesture&) { ++later; });
  s.Feed(Phase::Began, Vector2(320, 480));
  s.Feed(Phase::Ended, Vector2(320, 480));
  EXPECT_EQ(later, 0);
  // This callback refers to locals of the test and is not in the scene's handles, so it is removed
  // by hand.
  TouchGestures::Remove(remover);
}

}  // namespace
