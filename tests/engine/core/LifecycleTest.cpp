/*
 * Pins down when the engine calls a component's callbacks. A recording component appends its label
 * and the callback's name to a shared journal, and the tests compare that journal with the exact
 * order expected after adding, enabling, stepping, destroying or quitting. Many tests clear the
 * journal midway, so that a comparison covers only the calls made since then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/host/FrameLoop.h"

namespace {

using engine::Component;
using engine::FrameLoop;
using engine::GameObject;
using engine::Scene;

// Lives outside the scene, so entries can still be read after the component that wrote them has
// been destroyed.
std::vector<std::string> journal;

class Recorder : public Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void Awake() override { journal.push_back(label_ + ":Awake"); }
  void OnEnable() override { journal.push_back(label_ + ":OnEnable"); }
  void Start() override { journal.push_back(label_ + ":Start"); }
  void FixedUpdate() override { journal.push_back(label_ + ":FixedUpdate"); }
  void Update() override { journal.push_back(label_ + ":Update"); }
  void LateUpdate() override { journal.push_back(label_ + ":LateUpdate"); }
  void OnDisable() override { journal.push_back(label_ + ":OnDisable"); }
  void OnDestroy() override { journal.push_back(label_ + ":OnDestroy"); }
  void OnApplicationQuit() override { journal.push_back(label_ + ":Quit"); }

 private:
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    // Equal to the frame length used by Frame, so that one frame holds exactly one FixedUpdate.
    scene.time().SetFixedDeltaTime(0.02f);
  }
  void Frame() { FrameLoop::Step(scene, 0.02f); }
  Scene scene;
};

TEST_F(LifecycleTest, CallbacksRunInOrderOverAComponentsLife) {
  GameObject& object = scene.CreateGameObject("a");
  object.AddComponent<Recorder>("a");
  // On an active object both calls happen inside AddComponent; Start waits for the first frame and
  // comes before FixedUpdate.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  journal.clear();
  scene.Quit();
  scene.Destroy(&object);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Quit"}));
  // Destroy only marks the object: it still gets all the updates of this frame, and OnDisable and
  // OnDestroy follow LateUpdate.
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Quit", "a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable",
                                               "a:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
  GameObject& parent = scene.CreateGameObject("parent");
  parent.SetActive(false);
  GameObject& child = scene.CreateGameObject("child", &parent.transform());
  child.AddComponent<Recorder>("c");
  EXPECT_TRUE(journal.empty());
  // The child's own flag stays true; only the inactive parent holds back its Awake.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  journal.clear();
  parent.SetActive(false);
  // A second activation brings OnEnable again but not Awake, which runs once in a component's
  // life.
  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsStartUntilEnabled) {
  GameObject& object = scene.CreateGameObject("a");
  auto* recorder = object.AddComponent<Recorder>("a");
  recorder->SetEnabled(false);
  // Drops the entries made by adding and disabling, so the frame must add none of its own.
  journal.clear();
  Frame();
  EXPECT_TRUE(journal.empty());
  recorder->SetEnabled(true);
  Frame();
  // Start was put off, not lost: it runs in the first frame after enabling.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject& object = scene.CreateGameObject("doomed");
  GameObject& child = scene.CreateGameObject("child", &object.transform());
  // Watches the child through a reference that must turn false once the child is gone, even though
  // only its parent is passed to Destroy.
  engine::Ref<GameObject> childRef(&child);
  object.AddComponent<Recorder>("d");
  scene.Destroy(&object);
  EXPECT_EQ(scene.Find("doomed"), &object);
  Frame();
  EXPECT_EQ(scene.Find("doomed"), nullptr);
  EXPECT_EQ(scene.Find("child"), nullptr);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, TemplateCopyWakesAfterItIsBuiltWhole) {
  // Finder is added before Recorder, so it sees its sibling only if Awake waits until the template
  // function has built the whole object.
  struct Finder : Component {
    bool sawSibling = false;
    void Awake() override { sawSibling = gameObject().GetComponent<Recorder>() != nullptr; }
  };
  engine::Template prefab{"Prefabs/pair", [](Scene& s) -> GameObject& {
                            GameObject& root = s.CreateGameObject("pair");
                            root.AddComponent<Finder>();
                            root.AddComponent<Recorder>("r");
                            return root;
                          }};
  GameObject& holder = scene.CreateGameObject("holder");
  GameObject& copy = scene.Instantiate(prefab, &holder.transform());
  EXPECT_TRUE(copy.GetComponent<Finder>()->sawSibling);
  EXPECT_EQ(copy.transform().parent(), &holder.transform());
  EXPECT_EQ(scene.Find("holder/pair"), &copy);
}

TEST_F(LifecycleTest, QuitReachesActiveObjectsOnce) {
  scene.CreateGameObject("a").AddComponent<Recorder>("a");
  GameObject& hidden = scene.CreateGameObject("b");
  hidden.AddComponent<Recorder>("b");
  // This object has already woken, so its missing Quit entry comes from being inactive and not
  // from never having started.
  hidden.SetActive(false);
  journal.clear();
  scene.Quit();
  // The repeated call must add no second entry.
  scene.Quit();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Quit"}));
}

}  // namespace
