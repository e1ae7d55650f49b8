/*
 * Checks how ruby marks are taken out of a text and how long the message window waits for the
 * player. The parameterised cases call the static stripping function directly; the window tests
 * use a scene with an input component and a window joined to it. A helper component can tap and
 * set a text inside one frame's update, since the order of a tap and a new text within a frame
 * decides whether the tap counts.
 */
#include "framework/views/OrinMessageWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Input.h"
#include "engine/host/HeadlessHost.h"
#include "framework/scenario/OrinInput.h"

namespace {

using Ruby = OrinMessageWindow::OrinRubuyInfo;

struct RubyCase {
  const char* name;
  const char* text;
  const char* stripped;
  std::vector<Ruby> rubies;
};

class RubyTest : public testing::TestWithParam<RubyCase> {};

TEST_P(RubyTest, MarksAreStrippedAndRubiesPlacedInTheStrippedText) {
  // The stale entry shows that the function replaces the list it is given and does not append to
  // it.
  std::vector<Ruby> rubies{{9, 9, "stale"}};
  EXPECT_EQ(OrinMessageWindow::StripRubySymbol(GetParam().text, rubies), GetParam().stripped);
  EXPECT_EQ(rubies, GetParam().rubies);
}

// Positions count characters, not bytes, in the stripped text, and the end is inclusive: three
// characters stand before 明日, so its ruby covers 3 to 4. An empty base gives an end one below the
// start, as in 1 to 0. With two bars the first one opens the base and the second stays in the
// text, so "b｜c" covers 1 to 3. Marks that are not complete are left as they are. The last
// argument names each test after its case, so names must be unique and hold only characters a test
// name allows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RubyTest,
    testing::Values(RubyCase{"OneRuby", "今日は｜明日《あした》晴れ", "今日は明日晴れ", {{3, 4, "あした"}}},
                    RubyCase{"TwoRubies", "｜漢字《かんじ》と｜仮名《かな》", "漢字と仮名", {{0, 1, "かんじ"}, {3, 4, "かな"}}},
                    RubyCase{"NoMarks", "plain text", "plain text", {}},
                    RubyCase{"LoneBar", "a｜b", "a｜b", {}},
                    RubyCase{"FirstBarTakesTheRubyAfterASecondBar", "a｜b｜c《x》", "ab｜c", {{1, 3, "x"}}},
                    RubyCase{"OpenWithoutClose", "｜abc《def", "｜abc《def", {}},
                    RubyCase{"EmptyBase", "x｜《r》y", "xy", {{1, 0, "r"}}},
                    RubyCase{"EmptyText", "", "", {}}),
    [](const testing::TestParamInfo<RubyCase>& param) { return param.param.name; });

class OrinMessageWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Input::Reset();
    engine::GameObject& object = scene.CreateGameObject("Window");
    input = object.AddComponent<OrinInput>();
    window = object.AddComponent<OrinMessageWindow>();
    window->input = input;
    // The tap is sent before the text is set, both in one update. `std::exchange` empties the
    // string as it hands it over, so this happens once per request and later frames do nothing.
    object.AddComponent<SameFrame>()->act = [this] {
      if (textThisFrame.empty()) return;
      input->TapBg();
      window->SetText(std::exchange(textThisFrame, {}));
    };
  }
  void TearDown() override { engine::Input::Reset(); }

  // Sets the text and taps within one frame, as a command and a tap handler do.
  void SetTextAndTapInOneFrame(const char* text) {
    textThisFrame = text;
    host.Step();
  }

  // Plays the part of the tap handler and of the command during one frame's update.
  class SameFrame : public engine::Component {
   public:
    std::function<void()> act;

   protected:
    void Update() override {
      if (act) act();
    }
  };

  // The host is built from the scene, so the scene has to be declared before it.
  engine::Scene scene;
  engine::HeadlessHost host{scene, 0.1f};
  std::string textThisFrame;
  OrinInput* input = nullptr;
  OrinMessageWindow* window = nullptr;
};

TEST_F(OrinMessageWindowTest, ATapInTheFrameOfTheTextDoesNotCountOneFrameLaterItDoes) {
  EXPECT_FALSE(window->IsDisp());
  SetTextAndTapInOneFrame("｜明日《あした》");
  EXPECT_TRUE(window->IsDisp());
  EXPECT_TRUE(window->IsWait());
  EXPECT_EQ(window->Text(), "明日");
  // The early tap must not be remembered: the window still waits after this step and the next one.
  // Only the fresh tap below ends the wait, and it does so within one step.
  host.Step();
  EXPECT_TRUE(window->IsWait()) << "the tap of the frame the text was set in";
  host.Step();
  EXPECT_TRUE(window->IsWait());
  input->TapBg();
  host.Step();
  EXPECT_FALSE(window->IsWait());
  EXPECT_TRUE(window->IsDisp()) << "the window stays shown";
}

TEST_F(OrinMessageWindowTest, CharacterTextNamesTheSpeakerAndNarrationClearsIt) {
  window->SetCharacterText("hi", "Ann");
  EXPECT_EQ(window->NameText(), "Ann");
  window->SetText("narration");
  EXPECT_EQ(window->NameText(), "");
  window->ParseText("｜a《b》");
  // The base is the single character at position 0, so start and end are both 0.
  EXPECT_EQ(window->RubyList(), (std::vector<Ruby>{{0, 0, "b"}}));
}

TEST_F(OrinMessageWindowTest, ANewTextWhileTheOldOneWaitsWaitsUntilBothEnd) {
  window->SetText("one");
  // Gives the first text its own frame, so that the tap in the next step counts for it.
  host.Step();
  // The tap ends the wait for "one", while "two" is set in the same frame and is not affected. The
  // window therefore goes on waiting until a second tap.
  SetTextAndTapInOneFrame("two");
  EXPECT_TRUE(window->IsWait()) << "the older line ends on the tap, the newer one has not had its first frame";
  input->TapBg();
  host.Step();
  EXPECT_FALSE(window->IsWait());
}

TEST_F(OrinMessageWindowTest, ScrollWheelDownSendsOn) {
  window->SetText("wheel");
  host.Step();
  // A negative amount is a turn downwards, and it ends the wait just as a tap does. The step
  // before it matters for the same reason as with taps: the text needs a frame first.
  engine::Input::FeedWheel(-1.0f);
  host.Step();
  EXPECT_FALSE(window->IsWait());
}

}  // namespace
