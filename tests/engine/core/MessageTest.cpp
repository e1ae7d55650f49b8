/*
 * Checks calls made by handler name, timed calls, and a component type that allows one live
 * instance. Listener binds names to its methods, and every handler appends a line to heard, so a
 * test can compare the order and number of calls. The fixture collects Console errors through a
 * sink, and Frame moves the scene on by 0.1 s so that timers come due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"
#include "engine/host/FrameLoop.h"

namespace {

using engine::Component;
using engine::FrameLoop;
using engine::GameObject;
using engine::Scene;

class Listener : public Component {
 public:
  ENGINE_MESSAGES(Listener)
  std::vector<std::string> heard;
  void OnPing() { heard.push_back("ping"); }
  void OnValue(int value) { heard.push_back("value " + std::to_string(value)); }
  void Tick() { heard.push_back("tick@" + std::to_string(scene().time().frameCount())); }
};

// The strings are the names that SendMessage, BroadcastMessage and Invoke use. A renamed method
// still compiles with its old string here, so the two have to be changed together.
void Listener::BindMessages(engine::MessageTable& table) {
  table.Bind("OnPing", &Listener::OnPing);
  table.Bind("OnValue", &Listener::OnValue);
  table.Bind("Tick", &Listener::Tick);
}

class LoudListener : public Listener {
 public:
  ENGINE_MESSAGES(LoudListener)
  void OnShout() { heard.push_back("shout"); }
};

void LoudListener::BindMessages(engine::MessageTable& table) {
  // The override replaces the base's version, so the inherited names are bound only through this
  // call. The first test relies on it when a LoudListener hears OnPing.
  Listener::BindMessages(table);
  table.Bind("OnShout", &LoudListener::OnShout);
}

class MessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures the fixture and is set through a static call, so TearDown must clear it
    // before errors is destroyed.
    engine::Console::SetSink([this](engine::LogLevel level, std::string_view text) {
      // Other levels are dropped, so a test's error count is not disturbed by plain log lines.
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
  }
  void TearDown() override { engine::Console::SetSink(nullptr); }
  void Frame() { FrameLoop::Step(scene, 0.1f); }

  std::vector<std::string> errors;
  Scene scene;
};

TEST_F(MessageTest, SendReachesEveryComponentWithTheHandlerAndIgnoresOthers) {
  GameObject& object = scene.CreateGameObject("o");
  auto* first = object.AddComponent<Listener>();
  auto* second = object.AddComponent<LoudListener>();
  object.SendMessage("OnPing");
  object.SendMessage("OnShout");
  // A name that no component binds is passed over in silence; the empty errors list below proves
  // it.
  object.SendMessage("NoSuchHandler");
  EXPECT_EQ(first->heard, (std::vector<std::string>{"ping"}));
  EXPECT_EQ(second->heard, (std::vector<std::string>{"ping", "shout"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MessageTest, SingleArgumentIsPassedAndAWrongOneIsReported) {
  auto* listener = scene.CreateGameObject("o").AddComponent<Listener>();
  listener->gameObject().SendMessage("OnValue", std::any(7));
  // The any holds a std::string where the handler takes an int. Nothing is converted: the handler
  // is not run and one error is logged.
  listener->gameObject().SendMessage("OnValue", std::any(std::string("seven")));
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"value 7"}));
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(MessageTest, BroadcastReachesActiveDescendantsOnly) {
  GameObject& root = scene.CreateGameObject("root");
  auto* top = root.AddComponent<Listener>();
  GameObject& child = scene.CreateGameObject("child", &root.transform());
  auto* below = child.AddComponent<Listener>();
  GameObject& hidden = scene.CreateGameObject("hidden", &root.transform());
  auto* asleep = hidden.AddComponent<Listener>();
  hidden.SetActive(false);
  root.BroadcastMessage("OnPing");
  EXPECT_EQ(top->heard.size(), 1u);
  EXPECT_EQ(below->heard.size(), 1u);
  EXPECT_TRUE(asleep->heard.empty());
  // Even a message sent straight to the inactive object is not delivered, so the broadcast is not
  // the only path that checks activity.
  hidden.SendMessage("OnPing");
  EXPECT_TRUE(asleep->heard.empty());
}

TEST_F(MessageTest, TimersFireOnceRepeatAndCancelByName) {
  auto* listener = scene.CreateGameObject("o").AddComponent<Listener>();
  // The first call is due at 0.15 s, which 0.1 s frames first pass at frame 2. Frame 3, at 0.3 s,
  // is too early for a repeat 0.2 s later, so the second call lands on frame 4.
  listener->InvokeEvery("Tick", 0.15f, 0.2f);
  EXPECT_TRUE(listener->IsInvoking("Tick"));
  Frame();  // t = 0.1
  EXPECT_TRUE(listener->heard.empty());
  Frame();  // t = 0.2: first call
  Frame();  // t = 0.3
  Frame();  // t = 0.4: second call
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"tick@2", "tick@4"}));
  listener->CancelInvoke("Tick");
  EXPECT_FALSE(listener->IsInvoking("Tick"));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(listener->heard.size(), 2u);

  listener->Invoke("OnPing", 0.0f);
  Frame();
  // The extra frame shows that Invoke does not repeat: heard grows from 2 entries to 3 and stays
  // there.
  Frame();
  EXPECT_EQ(listener->heard.back(), "ping");
  EXPECT_EQ(listener->heard.size(), 3u);
  // An unknown name is an error at the Invoke call itself; no frame runs before the check.
  listener->Invoke("Missing", 1.0f);
  EXPECT_EQ(errors.size(), 1u);
}

class Service : public Component {
 public:
  void Awake() override { engine::SingleInstance<Service>::Claim(this); }
  void OnDestroy() override { engine::SingleInstance<Service>::Release(this); }
};

TEST_F(MessageTest, SecondSingleInstanceLogsAndRemovesItselfNotItsObject) {
  auto* first = scene.CreateGameObject("a").AddComponent<Service>();
  GameObject& other = scene.CreateGameObject("b");
  auto* second = other.AddComponent<Service>();
  // The Ref turns false once the component is destroyed, when the raw pointer could no longer be
  // used.
  engine::Ref<Service> secondRef(second);
  Frame();
  EXPECT_EQ(errors, (std::vector<std::string>{"シングルトンが多重起動されています"}));
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(scene.Find("b"), &other);
  EXPECT_EQ(engine::SingleInstance<Service>::Get(), first);
  // Destroying the holder runs OnDestroy, whose Release empties the slot, so a later instance
  // could claim it.
  scene.DestroyImmediate(&first->gameObject());
  EXPECT_EQ(engine::SingleInstance<Service>::Get(), nullptr);
}

}  // namespace
