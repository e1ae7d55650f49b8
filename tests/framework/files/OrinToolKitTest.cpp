/*
 * Checks the OrinToolKit helpers that attach objects to a parent, build them from a template,
 * destroy children and send messages by name. Each test sets up its own Scene, calls a helper and
 * reads the resulting hierarchy, transforms or call counts. Answering is the receiver for the
 * message test: it counts how often its handler is reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/host/FrameLoop.h"
#include "framework/files/OrinToolKit.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vector3;

class Answering : public engine::Component {
 public:
  ENGINE_MESSAGES(Answering)
  int calls = 0;
  void OnTap() { ++calls; }
};

// Messages are found by the text bound here, so a handler that is not bound cannot be reached by
// name.
void Answering::BindMessages(engine::MessageTable& table) { table.Bind("OnTap", &Answering::OnTap); }

TEST(OrinToolKitTest, AddChildGivesACleanLocalTransformAndTheParentsLayer) {
  Scene scene;
  GameObject& parent = scene.CreateGameObject("parent");
  parent.layer = 5;
  // The parent's scale and the child's own values differ from the defaults, so the checks fail if
  // AddChild keeps old local values or compensates for the parent's scale.
  parent.transform().localScale = {3, 3, 3};
  GameObject& go = scene.CreateGameObject("go");
  go.layer = 2;
  go.transform().localPosition = {4, 5, 6};
  go.transform().localScale = {7, 7, 7};
  go.transform().localRotation = engine::Quaternion::Euler(10, 20, 30);
  EXPECT_EQ(OrinToolKit::AddChild(&parent.transform(), &go), &go);
  EXPECT_EQ(go.transform().parent(), &parent.transform());
  EXPECT_EQ(go.layer, 5);
  EXPECT_EQ(go.transform().localPosition, Vector3::zero());
  EXPECT_EQ(go.transform().localScale, Vector3::one());
  EXPECT_EQ(go.transform().localRotation, engine::Quaternion::identity());

  // The object is already a child of this parent; adding it again just applies the given position
  // and scale.
  OrinToolKit::AddChild(&parent.transform(), &go, {1, 2, 3}, {2, 2, 2});
  EXPECT_EQ(go.transform().localPosition, Vector3(1, 2, 3));
  EXPECT_EQ(go.transform().localScale, Vector3(2, 2, 2));
}

TEST(OrinToolKitTest, AddChildFromTemplateAttachesACopyOrReturnsItUnattached) {
  Scene scene;
  int built = 0;
  engine::Template item{"item", [&built](Scene& s) -> GameObject& {
                          ++built;
                          return s.CreateGameObject("item");
                        }};
  GameObject& list = scene.CreateGameObject("list");
  GameObject* attached = OrinToolKit::AddChildFromTemplate(&list.transform(), item, {0, -40, 0});
  ASSERT_NE(attached, nullptr);
  EXPECT_EQ(attached->transform().parent(), &list.transform());
  EXPECT_EQ(attached->transform().localPosition, Vector3(0, -40, 0));
  GameObject* loose = OrinToolKit::AddChildFromTemplate(nullptr, item);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->transform().parent(), nullptr);
  // The template's function ran once for each call, so the unattached object is a separate one and
  // not the first handed out again.
  EXPECT_EQ(built, 2);
}

TEST(OrinToolKitTest, DestroyChildrenLeavesTheParentEmpty) {
  Scene scene;
  GameObject& parent = scene.CreateGameObject("parent");
  for (int i = 0; i < 3; ++i) scene.CreateGameObject("child" + std::to_string(i), &parent.transform());
  OrinToolKit::DestroyChildren(&parent.transform());
  EXPECT_EQ(parent.transform().childCount(), 0);
  // The children are detached at once, but the scene is checked for their removal only after a
  // frame has run.
  engine::FrameLoop::Step(scene, 0.1f);
  EXPECT_EQ(scene.Find("child0"), nullptr);
  EXPECT_EQ(scene.objectCount(), 1u);
}

TEST(OrinToolKitTest, SafeSendMessageCallsWhenItCanAndNeverComplains) {
  Scene scene;
  std::vector<std::string> errors;
  engine::Console::SetSink([&](engine::LogLevel, std::string_view text) { errors.emplace_back(text); });
  GameObject& target = scene.CreateGameObject("target");
  auto* answering = target.AddComponent<Answering>();
  // While the target is inactive, passing false leaves the handler uncalled; passing true
  // activates the target first and then calls it.
  target.SetActive(false);
  OrinToolKit::SafeSendMessage(&target, "OnTap", false);
  EXPECT_EQ(answering->calls, 0);
  OrinToolKit::SafeSendMessage(&target, "OnTap", true);
  EXPECT_TRUE(target.activeSelf());
  EXPECT_EQ(answering->calls, 1);
  // An empty name, a null target and an unknown handler must each do nothing: the count stays at 1
  // and no console line appears, whatever its level.
  OrinToolKit::SafeSendMessage(&target, "", true);
  OrinToolKit::SafeSendMessage(nullptr, "OnTap", true);
  OrinToolKit::SafeSendMessage(&target, "NoSuchHandler", false);
  EXPECT_EQ(answering->calls, 1);
  EXPECT_TRUE(errors.empty());
  // The sink refers to the local errors vector, so it must be removed before the test returns.
  engine::Console::SetSink(nullptr);
}

}  // namespace
