// The shared dialogs and the filter, through the finger path of the UI toolkit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/ui/CommonDialogsBuilder.h"
#include "dice/ui/OrinUiCommon.h"
#include "dice/ui/OrinUiDialog3Button.h"
#include "dice/ui/OrinUiFilter.h"
#include "dice/ui/OrinUiIndicatorIcon.h"
#include "dice/ui/OrinUiSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/device/Permission.h"
#include "engine/gesture/TouchGestures.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/Localization.h"
#include "tests/DebugBuildFlag.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using Phase = engine::PointerEvent::Phase;

// Receives the dialogs' messages and counts what the finger reached behind them.
class Receiver : public engine::Component {
 public:
  // Declares the BindMessages that is defined below the class; a handler can be reached by name
  // only once it is bound there.
  ENGINE_MESSAGES(Receiver)
  std::vector<std::string> received;
  // Whether the filter was closed when the message came.
  std::vector<bool> filterOpenAtMessage;
  // Not owned, and null until SetUp points it at the shared filter; Note records a null filter as
  // closed.
  const OrinUiFilter* filter = nullptr;
  // Raised by OnClick, which a tap on the Behind box sends; it stays 0 for as long as a dialog or
  // the filter takes the touches.
  int clicksBehind = 0;

  void OnDone() { Note("OnDone"); }
  void OnYes() { Note("OnYes"); }
  void OnNo() { Note("OnNo"); }
  void OnThird() { Note("OnThird"); }
  void OnClick() { ++clicksBehind; }

 private:
  // Adds one entry to both vectors, so index i of each describes the same message. That pairing
  // holds only while neither is cleared alone: the tests that clear `received` do not read
  // filterOpenAtMessage.
  void Note(const char* message) {
    received.emplace_back(message);
    filterOpenAtMessage.push_back(filter && filter->IsOpen());
  }
};

// These strings are the names the tests hand to the dialogs. "OnNoSuchHandler" is left unbound on
// purpose, for the test of a missing handler.
void Receiver::BindMessages(engine::MessageTable& table) {
  table.Bind("OnDone", &Receiver::OnDone);
  table.Bind("OnYes", &Receiver::OnYes);
  table.Bind("OnNo", &Receiver::OnNo);
  table.Bind("OnThird", &Receiver::OnThird);
  table.Bind("OnClick", &Receiver::OnClick);
}

class OrinUiCommonTest : public ::testing::Test {
 protected:
  // The language is fixed before the dialogs are built, because the yes/no test compares its
  // captions with the English words.
  void SetUp() override {
    engine::Localization::EnsureLoaded();
    engine::Localization::SetLanguage("English");
    // Only lines of level Error are kept. The lambda holds `this`, so TearDown has to replace the
    // sink before the fixture goes away.
    engine::Console::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    gestures = ui.scene.CreateGameObject("Gestures").AddComponent<engine::TouchGestures>();
    dialogs = BuildCommonDialogs(ui.scene, *ui.parts.rootObject, engine::SpriteAtlas::Load("Atlas/ui"));
    // A control of the screen behind the dialogs, where their buttons are.
    behindBox = &ui.AddBox("Behind", {0, 0, 50}, {2000, 2000, 0});
    receiver = behindBox->gameObject().AddComponent<Receiver>();
    receiver->filter = dialogs.filter;
    ui.Step();
  }
  // The sink, the gesture switch and the indicator are static and outlive the scene. A test may
  // end with a dialog and its filter still open, which would leave the gestures switched off for
  // the next test in the same process.
  void TearDown() override {
    engine::Console::SetSink({});
    engine::TouchGestures::SetEnabled(true);
    engine::ActivityIndicator::Stop();
  }

  // Valid only after SetUp, since the instance comes with the built dialogs.
  OrinUiCommon& common() { return *OrinUiCommon::GetInstance(); }
  // A finger tap on a control named `name`, at the centre of its touch box.
  void Tap(const std::string& name) {
    // A failed ASSERT in here leaves only Tap, not the calling test, which goes on without the tap
    // having been made.
    engine::GameObject* object = ui.scene.Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto* box = object->GetComponent<engine::TouchBox>();
    ASSERT_NE(box, nullptr) << name;
    // The box centre is local to its object, so it goes through the transform to world space and
    // then through the UI camera to the pixels the pointer events use.
    engine::Vector3 screen = ui.camera().WorldToScreenPoint(object->transform().TransformPoint(box->center));
    TapAt({screen.x, screen.y});
  }
  // Press and release each get a frame of their own, so every tap moves the scene on by two
  // frames.
  void TapAt(engine::Vector2 point) {
    engine::Input::FeedPointer({Phase::Began, 0, point});
    ui.Step();
    engine::Input::FeedPointer({Phase::Ended, 0, point});
    ui.Step();
  }

  // Declared first, so it is destroyed after the members below it; the raw pointers among them
  // refer to objects of its scene and own nothing.
  UiTestScene ui;
  engine::TouchGestures* gestures = nullptr;
  CommonDialogsParts dialogs;
  engine::TouchBox* behindBox = nullptr;
  Receiver* receiver = nullptr;
  std::vector<std::string> errors;
};

// The text and the empty record are checked before each tap: tap 1 turns to "two", tap 2 to
// "three", and tap 3 closes the dialog and sends. An early message would fail on the following
// page.
TEST_F(OrinUiCommonTest, AOneButtonDialogOfThreePagesSendsOnTheThirdTapAfterTheFilterHasClosed) {
  common().OpenDialog1Button({"one", "two", "three"}, "OK", &receiver->gameObject(), "OnDone", true);
  EXPECT_TRUE(dialogs.filter->IsDimmed());
  EXPECT_FALSE(engine::TouchGestures::IsEnabled());
  for (const char* page : {"one", "two", "three"}) {
    ASSERT_TRUE(dialogs.dialog1Button->IsOpen());
    EXPECT_EQ(dialogs.dialog1Button->windowLabel->text(), page);
    EXPECT_TRUE(receiver->received.empty());
    Tap("Dialog1Button");
  }
  EXPECT_FALSE(dialogs.dialog1Button->IsOpen());
  EXPECT_EQ(receiver->received, std::vector<std::string>{"OnDone"});
  // The state is taken inside the handler, so this proves the order: the filter closes first and
  // the message goes out second.
  EXPECT_EQ(receiver->filterOpenAtMessage, std::vector<bool>{false});
  EXPECT_TRUE(engine::TouchGestures::IsEnabled());
  EXPECT_EQ(receiver->clicksBehind, 0) << "no tap reached the control behind the dialog";
}

// The filter is opened three times here, twice directly and once by the dialog, and closed once.
// Opens are not counted, so whoever shares the filter cannot rely on its own Open keeping it up.
TEST_F(OrinUiCommonTest, ClosingTheOneButtonDialogClosesAFilterSomeoneElseOpened) {
  dialogs.filter->Open(true);
  dialogs.filter->Open(true);
  common().OpenDialog1Button("page", "OK", &receiver->gameObject(), "OnDone", true);
  Tap("Dialog1Button");
  EXPECT_FALSE(dialogs.filter->IsOpen()) << "one Close undoes every Open";
  EXPECT_TRUE(engine::TouchGestures::IsEnabled());
  TapAt(UiTestScene::ScreenPoint(0, 0));
  EXPECT_EQ(receiver->clicksBehind, 1) << "the screen behind takes touches again";
}

// Open(true) blocks without dimming, Open(false) blocks and dims. The tapped point lies within the
// Behind box, so a click would be counted if the filter let the touch through.
TEST_F(OrinUiCommonTest, TheFilterBlocksTouchesAndTheGesturesDimmedOrNot) {
  for (bool hidden : {false, true}) {
    dialogs.filter->Open(hidden);
    EXPECT_EQ(dialogs.filter->IsDimmed(), !hidden);
    EXPECT_FALSE(engine::TouchGestures::IsEnabled());
    TapAt(UiTestScene::ScreenPoint(100, -200));
    EXPECT_EQ(receiver->clicksBehind, 0);
    dialogs.filter->Close();
  }
}

// The target is switched off after the dialog has opened and before the tap. Button 1 switches it
// on again and then delivers; buttons 2 and 3 leave it off, so their messages are lost while the
// dialog still closes.
TEST_F(OrinUiCommonTest, EachButtonSendsItsOwnMessageAndOnlyTheFirstWakesAnInactiveTarget) {
  struct Case {
    const char* button;
    const char* message;
    // Also decides how many messages are expected: 1 for a woken target, 0 for one left inactive.
    bool targetActiveAfter;
  };
  for (const Case& c : {Case{"Dialog3Button1", "OnYes", true}, Case{"Dialog3Button2", "OnNo", false},
                        Case{"Dialog3Button3", "OnThird", false}}) {
    receiver->received.clear();
    common().OpenDialog3Button("Which?", "a", "b", "c", &receiver->gameObject(), "OnYes", "OnNo", "OnThird", false);
    EXPECT_FALSE(dialogs.filter->IsOpen()) << "opened without the filter";
    EXPECT_EQ(dialogs.dialog3Button->ButtonTexts(), (std::vector<std::string>{"a", "b", "c"}));
    receiver->gameObject().SetActive(false);
    Tap(c.button);
    EXPECT_FALSE(dialogs.dialog3Button->IsOpen()) << c.button;
    EXPECT_EQ(receiver->gameObject().activeSelf(), c.targetActiveAfter) << c.button;
    // An inactive object takes no message; the woken one has it.
    EXPECT_EQ(receiver->received.size(), c.targetActiveAfter ? 1u : 0u) << c.button;
    // The next round opens its dialog with an active target again, as the first one did.
    receiver->gameObject().SetActive(true);
  }
}

// The first answer names a handler nobody bound: dialog and filter close as usual and no Error
// line is logged. The second dialog shows that the same window still delivers afterwards.
TEST_F(OrinUiCommonTest, YesNoCarriesTheLocalizedCaptionsAndAMissingHandlerIsNoError) {
  common().OpenDialogYesNo("Sure?", &receiver->gameObject(), "OnNoSuchHandler", "OnNo", true);
  EXPECT_EQ(dialogs.dialog2Button->ButtonTexts(), (std::vector<std::string>{"Yes", "No"}));
  Tap("Dialog2Button1");
  EXPECT_TRUE(receiver->received.empty());
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(dialogs.filter->IsOpen());
  common().OpenDialogYesNo("Sure?", &receiver->gameObject(), "OnYes", "OnNo", true);
  Tap("Dialog2Button2");
  EXPECT_EQ(receiver->received, std::vector<std::string>{"OnNo"});
}

TEST_F(OrinUiCommonTest, TheDialogPopsInFromFourFifthsWithAnOvershoot) {
  common().OpenDialog1Button("page", "OK", &receiver->gameObject(), "OnDone", false);
  engine::Transform& root = dialogs.dialog1Button->dialogRoot->transform();
  // Read before any frame has run, so the starting scale is set by the opening call itself and not
  // by the first step of the animation.
  EXPECT_FLOAT_EQ(root.localScale.x, 0.8f);
  float largest = 0.0f;
  for (int frame = 0; frame < 20; ++frame) {
    ui.Step();
    // The peak has to be caught while stepping, because the scale is back at exactly 1 by the end
    // of the 20 frames.
    largest = std::max(largest, root.localScale.x);
  }
  EXPECT_GT(largest, 1.0f) << "ease-out-back overshoots";
  EXPECT_FLOAT_EQ(root.localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(root.localScale.y, 1.0f);
  // Only x and y are animated; z keeps the 0.8 it was given at the start.
  EXPECT_FLOAT_EQ(root.localScale.z, 0.8f);
}

// The error line is a debug build's; a release build removes the second instance silently.
TEST_F(OrinUiCommonTest, ASecondInstanceLogsTheErrorAndRemovesItself) {
  OrinUiCommon* first = OrinUiCommon::GetInstance();
  ASSERT_NE(first, nullptr);
  for (bool debug : {true, false}) {
    DebugBuildFlag build(debug);
    // Without this the line logged in the debug round would still be there in the release round,
    // which expects none.
    errors.clear();
    engine::GameObject& other = ui.scene.CreateGameObject("Other");
    other.AddComponent<OrinUiCommon>();
    ui.Step();
    EXPECT_EQ(OrinUiCommon::GetInstance(), first) << "debug " << debug;
    // The whole list is compared, so the debug round demands exactly one error line, not just at
    // least one.
    EXPECT_EQ(errors, debug ? std::vector<std::string>{"シングルトンが多重起動されています"} : std::vector<std::string>{})
        << "debug " << debug;
    // Only the component goes; the object that carried it stays in the scene and can still be
    // asked.
    EXPECT_EQ(other.GetComponent<OrinUiCommon>(), nullptr) << "debug " << debug;
  }
}

// Two starts are ended by a single stop, so waits do not nest: the first caller to stop ends the
// wait for all. The indicator style is already set before the first start.
TEST_F(OrinUiCommonTest, WaitLoadingDimsTheScreenAndRunsTheSmallPlatformIndicatorOnce) {
  EXPECT_EQ(engine::ActivityIndicator::style(), engine::ActivityIndicator::Style::Small);
  common().StartWaitLoading();
  common().StartWaitLoading();
  EXPECT_TRUE(dialogs.filter->IsDimmed());
  EXPECT_TRUE(engine::ActivityIndicator::isRunning());
  common().StopWaitLoading();
  EXPECT_FALSE(dialogs.filter->IsOpen());
  EXPECT_FALSE(engine::ActivityIndicator::isRunning());
}

TEST_F(OrinUiCommonTest, AnIconOfItsOwnTurnsOneStepEveryTwelfthOfASecond) {
  engine::GameObject& spinner = ui.Add("Spinner", {0, 0, 0});
  auto* icon = spinner.AddComponent<engine::SpriteWidget>();
  auto* indicator = spinner.AddComponent<OrinUiIndicatorIcon>();
  indicator->icon = icon;
  // Steps at 1/12, 2/12 and 3/12 s: frames 5, 10 and 15 at 60 frames a second, the first
  // frame being the one that starts the timer.
  struct Case {
    int frames;
    float rotZ;
  };
  // Carried across the cases, so `frames` is a running total: going from case 5 to case 6 runs one
  // frame, from 6 to 11 five more.
  int stepped = 0;
  for (const Case& c : {Case{1, 0.0f}, Case{5, 0.0f}, Case{6, 36.0f}, Case{11, 72.0f}, Case{16, 108.0f}}) {
    for (; stepped < c.frames; ++stepped) ui.Step();
    EXPECT_FLOAT_EQ(indicator->rotZ, c.rotZ) << "after " << c.frames << " frames";
  }
  // The icon is turned first and rotZ raised by 36 afterwards, so the three steps draw 0, 36 and
  // 72 while rotZ already stands at 108.
  EXPECT_NEAR(icon->transform().localRotation.eulerAngles().z, 72.0f, 0.01f) << "the angle before the last step";
}

// The back key: what is on top goes first, the quit question only from the plain screen.
class OrinUiBackKeyTest : public OrinUiCommonTest {
 protected:
  void SetUp() override {
    OrinUiCommonTest::SetUp();
    // The shared instance is expected to be an OrinUiSystem, which adds the back key handling; the
    // base SetUp must have run for it to exist.
    system = dynamic_cast<OrinUiSystem*>(&common());
    ASSERT_NE(system, nullptr);
    engine::Application::ClearQuitRequest();
  }
  void TearDown() override {
    engine::Application::ClearQuitRequest();
    engine::Permission::Reset();
    OrinUiCommonTest::TearDown();
  }
  // The key is released in a second frame, so that the next call counts as a new press and not as
  // the same key still held.
  void PressBack() {
    engine::Input::FeedKey(engine::KeyCode::Escape, true);
    ui.Step();
    engine::Input::FeedKey(engine::KeyCode::Escape, false);
    ui.Step();
  }
  OrinUiSystem* system = nullptr;
};

// While the question is open isEnableInputEscape is false, yet the second press still answers it,
// so the exit dialog takes the key in spite of that flag. Answering No sets the flag back, which
// lets the third press ask again.
TEST_F(OrinUiBackKeyTest, FromThePlainScreenItAsksToQuitAndASecondPressAnswersNo) {
  PressBack();
  ASSERT_TRUE(dialogs.dialogGameExit->IsOpen());
  EXPECT_FALSE(system->isEnableInputEscape);
  PressBack();
  EXPECT_FALSE(dialogs.dialogGameExit->IsOpen());
  EXPECT_TRUE(system->isEnableInputEscape);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  PressBack();
  ASSERT_TRUE(dialogs.dialogGameExit->IsOpen()) << "the question comes again";
  Tap("DialogExitYes");
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(OrinUiBackKeyTest, WhereTheAppCannotEndItselfThePlainScreenKeepsTheKeyAndScreensStillClose) {
  engine::GameObject& screen = ui.scene.CreateGameObject("Screen");
  system->AddBackScreen(screen, receiver->gameObject(), "OnYes");
  engine::Application::SetOffersQuit(false);
  PressBack();
  EXPECT_EQ(receiver->received, std::vector<std::string>{"OnYes"});
  // The receiver only notes the message and does not hide the screen, so the test hides it by
  // hand; left shown, it would take the second press too.
  screen.SetActive(false);
  PressBack();
  // Restored ahead of the checks because the setting is static and TearDown does not reset it. No
  // ASSERT stands between the two calls, so this line is reached even when a check fails.
  engine::Application::SetOffersQuit(true);
  EXPECT_FALSE(dialogs.dialogGameExit->IsOpen());
  EXPECT_TRUE(system->isEnableInputEscape);
  EXPECT_EQ(receiver->received, std::vector<std::string>{"OnYes"});
}

TEST_F(OrinUiBackKeyTest, AnOpenDialogAnswersWithItsLastButtonAndNoQuestionComes) {
  struct Case {
    const char* dialog;
    std::vector<std::string> received;
  };
  for (const Case& c : {Case{"one", {"OnDone"}}, Case{"yes-no", {"OnNo"}}, Case{"three", {"OnThird"}}}) {
    receiver->received.clear();
    std::string kind = c.dialog;
    // The vector is spelled out because two bare literals in braces could also be taken for the
    // iterator pair of a single string, and the call has a form for one text as well.
    if (kind == "one") common().OpenDialog1Button(std::vector<std::string>{"first", "second"}, "OK", &receiver->gameObject(), "OnDone", true);
    if (kind == "yes-no") common().OpenDialogYesNo("Sure?", &receiver->gameObject(), "OnYes", "OnNo", true);
    if (kind == "three") {
      common().OpenDialog3Button("Which?", "a", "b", "c", &receiver->gameObject(), "OnYes", "OnNo", "OnThird", true);
    }
    // With two pages the first press only turns to "second"; the press after this block is the one
    // that sends OnDone.
    if (kind == "one") {
      PressBack();
      EXPECT_EQ(dialogs.dialog1Button->CurrentText(), "second") << "a page turns as a tap turns it";
    }
    PressBack();
    EXPECT_EQ(receiver->received, c.received) << c.dialog;
    EXPECT_FALSE(dialogs.filter->IsOpen()) << c.dialog;
    // One press is used up by the dialog it closes and does not go on to raise the quit question.
    EXPECT_FALSE(dialogs.dialogGameExit->IsOpen()) << c.dialog;
  }
}

// The screen added first counts as topmost. Hidden is added first but inactive, so press 1 reaches
// Top and sends OnYes, press 2 reaches Under and sends OnNo, and press 3 finds none shown.
TEST_F(OrinUiBackKeyTest, TheTopmostShownScreenClosesFirstAndAHiddenOneIsPassedOver) {
  engine::GameObject& hidden = ui.scene.CreateGameObject("Hidden");
  engine::GameObject& top = ui.scene.CreateGameObject("Top");
  engine::GameObject& under = ui.scene.CreateGameObject("Under");
  system->AddBackScreen(hidden, receiver->gameObject(), "OnThird");
  system->AddBackScreen(top, receiver->gameObject(), "OnYes");
  system->AddBackScreen(under, receiver->gameObject(), "OnNo");
  hidden.SetActive(false);
  PressBack();
  EXPECT_EQ(receiver->received, std::vector<std::string>{"OnYes"});
  top.SetActive(false);
  PressBack();
  EXPECT_EQ(receiver->received, (std::vector<std::string>{"OnYes", "OnNo"}));
  EXPECT_FALSE(dialogs.dialogGameExit->IsOpen());
  under.SetActive(false);
  PressBack();
  EXPECT_TRUE(dialogs.dialogGameExit->IsOpen()) << "no screen left: the plain screen asks";
}

TEST_F(OrinUiBackKeyTest, TheSystemPromptIsDeniedAndASwitchedOffKeyDoesNothing) {
  std::vector<std::string> answers;
  // The callbacks stand in the order granted, denied, denied for good, and hold `answers` by
  // reference, so the prompt has to be answered before this test returns.
  engine::Permission::RequestUserPermission(
      "android.permission.CAMERA",
      {[&](const std::string&) { answers.emplace_back("granted"); },
       [&](const std::string&) { answers.emplace_back("denied"); },
       [&](const std::string&) { answers.emplace_back("denied for good"); }});
  ASSERT_TRUE(engine::Permission::prompted());
  PressBack();
  EXPECT_FALSE(engine::Permission::prompted());
  EXPECT_EQ(answers, std::vector<std::string>{"denied"});
  EXPECT_FALSE(dialogs.dialogGameExit->IsOpen());

  // From here the key is ignored even by an open dialog, unlike the exit question, which still
  // answers while the flag is off.
  system->SetEnableInputEscape(false);
  common().OpenDialogYesNo("Sure?", &receiver->gameObject(), "OnYes", "OnNo", true);
  PressBack();
  EXPECT_TRUE(dialogs.dialog2Button->IsOpen()) << "the key is switched off";
  EXPECT_FALSE(dialogs.dialogGameExit->IsOpen());
}

}  // namespace
