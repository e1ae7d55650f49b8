/*
 * Presses a button through simulated pointer events and checks what a tap causes: a scale
 * animation, a sound and a message to a target object. ButtonScene places the button in a UI scene
 * with a sound manager, feeds it the begin and end of a touch and steps frames so that the
 * animation can advance. The messages arrive at ListView, which records the index of the button
 * that sent each one. Together the tests show that these effects are separate: a disabled button
 * or one without a message name still sounds, while nothing reaches the list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dice/DiceSoundManager.h"
#include "engine/ui/ScaleTween.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "tests/dice/SoundFixture.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Vector3;
using Phase = engine::PointerEvent::Phase;

// A list view whose one handler serves all its items.
class ListView : public engine::Component {
 public:
  ENGINE_MESSAGES(ListView)
  std::vector<int> tapped;
  void OnTap(OrinVistaSimpleButton* item) { tapped.push_back(item->index); }
};

// Handlers are found by this string, so it must match the name a button sends, such as the "OnTap"
// passed to InitListItem below.
void ListView::BindMessages(engine::MessageTable& table) { table.Bind("OnTap", &ListView::OnTap); }

struct ButtonScene : UiTestScene {
  DiceSoundManager& sound = AddSoundManager(scene);

  OrinVistaSimpleButton& AddButton(const char* name, Vector3 position) {
    engine::TouchBox& box = AddBox(name, position, Vector3(100, 60, 0));
    // The scale is set before the button component is added, so it is already in place when the
    // button takes its defaultScale. A scale other than 1 also shows that shrinking is relative: 2
    // * 0.9 = 1.8.
    box.transform().localScale = Vector3(2, 2, 1);
    return *box.gameObject().AddComponent<OrinVistaSimpleButton>();
  }
  void Tap(Vector3 position) {
    Pointer(Phase::Began, ScreenPoint(position.x, position.y));
    Pointer(Phase::Ended, ScreenPoint(position.x, position.y));
  }
  void Run(float seconds) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number loses no
    // frame: 0.15 s gives 9 frames and 0.25 s gives 15.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) Step();
  }
};

TEST(OrinVistaSimpleButtonTest, ShrinksWhilePressedAndGrowsBackOnRelease) {
  ButtonScene s;
  OrinVistaSimpleButton& button = s.AddButton("Roll", Vector3(0, -300, 0));
  EXPECT_EQ(button.defaultScale, Vector3(2, 2, 1));
  s.Pointer(Phase::Began, UiTestScene::ScreenPoint(0, -300));
  s.Run(0.1f);
  float halfway = button.transform().localScale.x;
  EXPECT_LT(halfway, 2.0f);
  EXPECT_GT(halfway, 1.8f);
  // With the 0.1 s above this makes 0.25 s, enough for the shrink to come to rest at nine tenths:
  // 1.8 in x and 0.9 in z.
  s.Run(0.15f);
  EXPECT_NEAR(button.transform().localScale.x, 1.8f, 1e-5f);
  EXPECT_NEAR(button.transform().localScale.z, 0.9f, 1e-5f);
  EXPECT_EQ(button.gameObject().GetComponent<engine::ScaleTween>()->method, engine::EaseType::EaseInOutQuad);
  s.Pointer(Phase::Ended, UiTestScene::ScreenPoint(0, -300));
  s.Run(0.25f);
  EXPECT_EQ(button.transform().localScale, Vector3(2, 2, 1));
  EXPECT_EQ(PlayedNames(), std::vector<std::string>{"DECIDE"});
}

TEST(OrinVistaSimpleButtonTest, DisabledButtonClicksAudiblyButSendsNothingAndDoesNotShrink) {
  ButtonScene s;
  OrinVistaSimpleButton& button = s.AddButton("Item", Vector3(0, 0, 0));
  auto* list = s.scene.CreateGameObject("List").AddComponent<ListView>();
  button.target = &list->gameObject();
  button.se = DiceSoundManager::SE::CANCEL;
  button.SetEnabled(false);
  s.Pointer(Phase::Began, UiTestScene::ScreenPoint(0, 0));
  // Longer than the 0.25 s in which an enabled button finishes shrinking, so an unchanged scale
  // means that no animation ran.
  s.Run(0.3f);
  EXPECT_EQ(button.transform().localScale, Vector3(2, 2, 1));
  s.Pointer(Phase::Ended, UiTestScene::ScreenPoint(0, 0));
  EXPECT_EQ(PlayedNames(), std::vector<std::string>{"CANCEL"});
  EXPECT_TRUE(list->tapped.empty());
}

TEST(OrinVistaSimpleButtonTest, EmptyMessageNamePlaysTheSoundOnly) {
  ButtonScene s;
  OrinVistaSimpleButton& button = s.AddButton("Item", Vector3(0, 0, 0));
  auto* list = s.scene.CreateGameObject("List").AddComponent<ListView>();
  button.target = &list->gameObject();
  button.functionName.clear();
  s.Tap(Vector3(0, 0, 0));
  EXPECT_EQ(PlayedNames().size(), 1u);
  EXPECT_TRUE(list->tapped.empty());
}

TEST(OrinVistaSimpleButtonTest, ListItemsTellTheirHandlerWhichOneWasTapped) {
  ButtonScene s;
  auto* list = s.scene.CreateGameObject("List").AddComponent<ListView>();
  // A box 60 high at scale 2 covers 120, so steps of 150 keep the three items apart and each tap
  // hits one of them. The item at y = 300 has index 2.
  for (int i = 0; i < 3; ++i) s.AddButton("Item", Vector3(0, 150.0f * static_cast<float>(i), 0)).InitListItem(&list->gameObject(), i);
  s.Tap(Vector3(0, 300, 0));
  s.Tap(Vector3(0, 0, 0));
  EXPECT_EQ(list->tapped, (std::vector<int>{2, 0}));
}

TEST(OrinVistaSimpleButtonTest, WithoutATargetItSendsToItsOwnObjectFromThenOn) {
  ButtonScene s;
  OrinVistaSimpleButton& button = s.AddButton("Self", Vector3(0, 0, 0));
  auto* own = button.gameObject().AddComponent<ListView>();
  // A null target is accepted here and stays null until the tap, which then sets it to the
  // button's own object.
  button.InitListItem(nullptr, "OnTap", std::any(42), 7);
  EXPECT_FALSE(button.target);
  s.Tap(Vector3(0, 0, 0));
  EXPECT_EQ(own->tapped, std::vector<int>{7});
  EXPECT_EQ(button.target.get(), &button.gameObject());
  EXPECT_EQ(std::any_cast<int>(button.data), 42);
}

TEST(OrinVistaSimpleButtonTest, TargetWithoutTheHandlerIsNoError) {
  ButtonScene s;
  OrinVistaSimpleButton& button = s.AddButton("Item", Vector3(0, 0, 0));
  button.target = &s.scene.CreateGameObject("Nobody");
  button.functionName = "OnNothing";
  s.Tap(Vector3(0, 0, 0));
  EXPECT_EQ(PlayedNames().size(), 1u);
}

}  // namespace
