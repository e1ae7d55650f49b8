// The options menu: the threshold test, the options at first start and as stored, the
// motion switch with its slider and the camera, and the share links.
#include <gtest/gtest.h>

#include <functional>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>

#include "app/TableScene.h"
#include "camera/DiceCameraTexture.h"
#include "catalog/DiceData.h"
#include "catalog/DiceResourceManager.h"
#include "dice/Die.h"
#include "dice/DiceMain.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Devices.h"
#include "engine/device/Permission.h"
#include "engine/device/SyntheticCamera.h"
#include "engine/device/UrlOpener.h"
#include "engine/device/WebCam.h"
#include "engine/host/FrameLoop.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Localization.h"
#include "menu/DiceMenu.h"
#include "engine/ui/SliderWidget.h"
#include "menu/MenuLinkSettings.h"
#include "persistence/OrinSave.h"

namespace {

// Runs the table scene with a DiceMenu attached, in fixed steps of a sixtieth of a second, and
// checks what the menu stores, shows and hands on to the camera, the dice and the link opener. The
// fixture gives a test its own data folder and resets the process-wide preferences, devices and
// ten-sided rule around it. Build makes the scene and wires the menu and controller to each other;
// Start adds the first frame, in which stored or default options take effect. A camera backend or
// a preset permission has to be in place before that frame.
constexpr float kDt = 1.0f / 60.0f;

// The threshold is lvMin + (lvMax - lvMin) * slider, so a higher slider asks for a stronger
// signal: 0.25 + 0.5 * 0.5 = 0.5. The slider is clamped to 0..1, but the off position is tested on
// the raw value: 0 rejects everything, while -1 clamps to 0 and still passes 0.3. The limits are
// exact in binary, so the equal cases really test the strict comparison.
TEST(DiceMenuThreshold, PassesOnlyAboveTheSlidersThreshold) {
  struct Case {
    float value;
    float sensor;
    bool passes;
  };
  // lvMin 0.25 and lvMax 0.75.
  const Case cases[] = {
      {0.6f, 0.5f, true},    // threshold 0.5
      {0.5f, 0.5f, false},   // strictly greater
      {0.9f, 0.0f, false},   // a slider at 0 switches the trigger off
      {100.0f, 0.0f, false},
      {0.8f, 3.0f, true},    // clamps to 1: threshold 0.75
      {0.75f, 3.0f, false},
      {0.3f, -1.0f, true},   // clamps to 0: threshold 0.25
      {0.25f, -1.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DiceMenu::IsSensor(c.value, 0.25f, 0.75f, c.sensor), c.passes) << c.value << " at " << c.sensor;
  }
}

class DiceMenuTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's inside the string's own buffer, so the pattern must be writable and
  // holds the real folder name afterwards. The preferences are closed before the path changes, so
  // that no store opened on another folder stays in use.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dice-menu-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    engine::Prefs::Close();
    engine::Devices::Reset();
    engine::Application::SetPersistentDataPath(dataDir);
    DiceData::SetD10_0To10(false);
  }
  // The scene goes first, while the preferences and devices its components use are still there;
  // the folder goes last, when the store in it is closed.
  void TearDown() override {
    scene.reset();
    engine::Prefs::Close();
    engine::Devices::Reset();
    DiceData::SetD10_0To10(false);
    std::filesystem::remove_all(dataDir);
  }

  // The table scene with a menu on the controller, before its first frame.
  void Build() {
    scene = std::make_unique<engine::Scene>(5);
    scene->MakeCurrent();
    parts = BuildTableScene(*scene);
    menu = scene->CreateGameObject("DiceMenu").AddComponent<DiceMenu>();
    menu->main = parts.main;
    // The references are set before any frame runs, because the menu's first frame already works
    // with them.
    menu->cameraTexture = parts.camera;
    parts.main->menu = menu;
  }
  // The same, started.
  void Start() {
    Build();
    Step();
  }
  // The step is fixed, so results depend on the number of frames and not on the speed of the
  // machine.
  void Step() { engine::FrameLoop::Step(*scene, kDt); }
  OrinSave& Save() { return *OrinSave::GetInstance(); }

  std::filesystem::path dataDir;
  std::unique_ptr<engine::Scene> scene;
  TableSceneParts parts;
  // Points into the scene, so it is valid only until the scene is reset; Build sets it again.
  DiceMenu* menu = nullptr;
};

// The motion switch starts on although no camera or permission has been set up: starting does not
// check for them, opening the menu does.
TEST_F(DiceMenuTest, FirstStartAppliesTheDefaults) {
  Start();
  EXPECT_TRUE(menu->isSoundEnable);
  EXPECT_TRUE(menu->isMotionEnable);
  EXPECT_FALSE(menu->isAccelEnable);
  EXPECT_FLOAT_EQ(menu->motionSensorSlider, 0.8f);
  EXPECT_FLOAT_EQ(menu->accelSensorSlider, 0.8f);
  EXPECT_FALSE(menu->isFpsEnable);
  EXPECT_FALSE(DiceMenu::IsD10_0To10());
  // The second argument is the fallback for a missing entry. It is the opposite of the expected
  // value here and in the other checks of stored switches, so an option that was never written
  // fails the test.
  EXPECT_TRUE(Save().ReadBool(OrinSave::KEY_BOOL::MOTION_ENABLE, false)) << "the motion switch is stored at start";
}

// Each switch shows exactly one of its two icons, the one that matches it, and a slider
// shows only while its switch is on; at start and after every tap.
TEST_F(DiceMenuTest, EachSwitchShowsTheMatchingIconOfItsPairAndASliderOnlyWhileItsSwitchIsOn) {
  engine::Permission::Preset("android.permission.CAMERA", engine::Permission::Status::Granted);
  Build();
  DiceMenu& m = *menu;
  struct Pair {
    const char* name;
    // Points at the menu's reference field and not at an icon, because the icons are created only
    // after this table is filled.
    engine::Ref<engine::GameObject>* on;
    engine::Ref<engine::GameObject>* off;
    std::function<bool()> state;
    std::function<void()> tap;
  };
  std::vector<Pair> pairs = {
      {"sound", &m.rootSoundIconOn, &m.rootSoundIconOff, [&m] { return m.isSoundEnable; }, [&m] { m.OnTapToggleSound(); }},
      {"motion", &m.rootMotionIconOn, &m.rootMotionIconOff, [&m] { return m.isMotionEnable; },
       [&m] { m.OnTapToggleMotion(); }},
      {"accel", &m.rootAccelIconOn, &m.rootAccelIconOff, [&m] { return m.isAccelEnable; }, [&m] { m.OnTapToggleAccel(); }},
      {"fps", &m.rootFpsIconOn, &m.rootFpsIconOff, [&m] { return m.isFpsEnable; }, [&m] { m.OnTapToggleFps(); }},
      {"d10", &m.rootD10_0To10IconOn, &m.rootD10_0To10IconOff, [] { return DiceMenu::IsD10_0To10(); },
       [&m] { m.OnTapToggleD10_0To10(); }},
  };
  // The icons and sliders must be attached before the first frame, which sets their initial
  // visibility. That is why this test calls Build and steps by itself.
  for (Pair& pair : pairs) {
    *pair.on = &scene->CreateGameObject(std::string(pair.name) + "On");
    *pair.off = &scene->CreateGameObject(std::string(pair.name) + "Off");
  }
  engine::SliderWidget* motionSlider = scene->CreateGameObject("SliderMotion").AddComponent<engine::SliderWidget>();
  engine::SliderWidget* accelSlider = scene->CreateGameObject("SliderAccel").AddComponent<engine::SliderWidget>();
  m.uiSliderMotionSensor = motionSlider;
  m.uiSliderAccelSensor = accelSlider;
  Step();
  auto check = [&](const std::string& when) {
    // All pairs are checked after each tap, so a tap that disturbs another switch's icons is
    // noticed too.
    for (const Pair& pair : pairs) {
      EXPECT_EQ((*pair.on)->activeSelf(), pair.state()) << pair.name << " " << when;
      EXPECT_EQ((*pair.off)->activeSelf(), !pair.state()) << pair.name << " " << when;
    }
    EXPECT_EQ(motionSlider->gameObject().activeSelf(), m.isMotionEnable) << when;
    EXPECT_EQ(accelSlider->gameObject().activeSelf(), m.isAccelEnable) << when;
  };
  check("at start");
  // Two rounds take every switch both ways and back to its starting value: sound goes on, off, on,
  // and accel goes off, on, off.
  for (int round = 0; round < 2; ++round) {
    for (const Pair& pair : pairs) {
      bool before = pair.state();
      pair.tap();
      for (int frame = 0; frame < 3; ++frame) Step();  // the camera's permission answers a frame later
      EXPECT_NE(pair.state(), before) << pair.name << " toggles";
      check(std::string("after tapping ") + pair.name);
    }
  }
}

// Every option checked below is first moved away from its default, so a start that ignored the
// store would fail.
TEST_F(DiceMenuTest, StoredOptionsComeBackAtTheNextStart) {
  Start();
  menu->OnTapToggleSound();
  menu->OnTapToggleAccel();
  menu->OnTapToggleFps();
  menu->OnTapToggleD10_0To10();
  menu->OnSliderChangeAccel(0.3f);
  menu->OnSliderChangeMotion(0.6f);
  scene.reset();
  // The counting rule is static and survives the scene. Putting it back to false means that only
  // the stored option can make it true again.
  DiceData::SetD10_0To10(false);
  engine::Prefs::Close();
  Start();
  EXPECT_FALSE(menu->isSoundEnable);
  EXPECT_TRUE(menu->isAccelEnable);
  EXPECT_TRUE(menu->isFpsEnable);
  EXPECT_TRUE(DiceMenu::IsD10_0To10());
  EXPECT_FLOAT_EQ(menu->accelSensorSlider, 0.3f);
  EXPECT_FLOAT_EQ(menu->motionSensorSlider, 0.6f);
}

// Moving the motion slider to 0 also turns its switch off and stores both. Turning the switch on
// from there raises the slider to 0.1, because at 0 the threshold test rejects every value and the
// trigger would be on without effect.
TEST_F(DiceMenuTest, TheMotionSliderAtZeroSwitchesTheTriggerOffAndSwitchingOnPutsItAtATenth) {
  engine::WebCam::SetBackend(std::make_unique<engine::SyntheticCamera>(engine::SyntheticCamera::Pattern::Still));
  engine::Permission::Preset(engine::Permission::Camera, engine::Permission::Status::Granted);
  Start();
  ASSERT_TRUE(menu->isMotionEnable);
  menu->OnSliderChangeMotion(0.0f);
  EXPECT_FALSE(menu->isMotionEnable);
  EXPECT_FALSE(Save().ReadBool(OrinSave::KEY_BOOL::MOTION_ENABLE, true));
  EXPECT_FLOAT_EQ(Save().ReadFloat(OrinSave::KEY_FLOAT::MOTION_SENSOR, 1.0f), 0.0f);
  EXPECT_TRUE(parts.camera->IsStop()) << "the picture stops with the trigger";
  menu->OnTapToggleMotion();
  EXPECT_TRUE(menu->isMotionEnable);
  EXPECT_FLOAT_EQ(menu->motionSensorSlider, 0.1f);
  EXPECT_FALSE(parts.camera->IsStop());
  EXPECT_TRUE(Save().ReadBool(OrinSave::KEY_BOOL::MOTION_ENABLE, false));
}

// Permission is granted but no camera backend is set, so the camera finishes its initialisation
// and reports itself unsupported. The trigger is still on after Start; Open is the step that turns
// it off and stores that.
TEST_F(DiceMenuTest, OpeningTheMenuWithoutACameraStoresTheTriggerOff) {
  engine::Permission::Preset(engine::Permission::Camera, engine::Permission::Status::Granted);
  Start();  // no camera in this machine
  ASSERT_TRUE(parts.camera->IsInit());
  ASSERT_FALSE(parts.camera->Supported());
  menu->Open();
  EXPECT_FALSE(menu->isMotionEnable);
  EXPECT_FALSE(Save().ReadBool(OrinSave::KEY_BOOL::MOTION_ENABLE, true));
  // Open and Close raise and lower this flag on the controller through the menu's `main`
  // reference.
  EXPECT_TRUE(parts.main->isCloseMainUI);
  menu->Close();
  EXPECT_FALSE(parts.main->isCloseMainUI);
}

// A tap without permission raises the prompt within the same call and leaves the switch alone. The
// answer takes effect in later frames, hence the steps after each AnswerPrompt.
TEST_F(DiceMenuTest, SwitchingTheTriggerOnWithoutPermissionAsksAndOnlyAGrantTurnsItOn) {
  engine::WebCam::SetBackend(std::make_unique<engine::SyntheticCamera>(engine::SyntheticCamera::Pattern::Still));
  Start();
  menu->Open();
  ASSERT_FALSE(menu->isMotionEnable) << "not permitted: off when the menu opens";
  menu->OnTapToggleMotion();
  EXPECT_EQ(engine::Permission::prompted(), engine::Permission::Camera);
  EXPECT_FALSE(menu->isMotionEnable) << "nothing changes before the answer";
  engine::Permission::AnswerPrompt(engine::Permission::Answer::Deny);
  for (int frame = 0; frame < 5; ++frame) Step();
  EXPECT_FALSE(menu->isMotionEnable);

  // A denial is not final: the next tap asks again, and this time the grant turns the trigger on.
  menu->OnTapToggleMotion();
  engine::Permission::AnswerPrompt(engine::Permission::Answer::Allow);
  for (int frame = 0; frame < 5; ++frame) Step();
  EXPECT_TRUE(menu->isMotionEnable);
  EXPECT_TRUE(parts.camera->EnableUseCamera());
  EXPECT_TRUE(parts.camera->Check()) << "the picture plays";
}

// With the default slider of 0.8 the shake threshold is 1.3 + 0.7 * 0.8 = 1.86, so 2.5 passes and
// 1.5 does not. Unlike the motion slider, the shake slider at 0 leaves its switch on and only
// stops values from passing.
TEST_F(DiceMenuTest, TheTriggersFollowTheirSwitchesAndSliders) {
  Start();
  menu->minLvAccel = 1.3f;
  menu->maxLvAccel = 2.0f;
  EXPECT_FALSE(menu->IsAccelSensor(2.5f)) << "the shake trigger starts off";
  menu->SetAccelEnable(true);
  EXPECT_TRUE(menu->IsAccelSensor(2.5f));
  EXPECT_FALSE(menu->IsAccelSensor(1.5f));
  menu->OnSliderChangeAccel(0.0f);
  EXPECT_TRUE(menu->isAccelEnable) << "the shake switch stays on at 0";
  EXPECT_FALSE(menu->IsAccelSensor(5.0f));
  menu->SetMotionEnableSub(false);
  EXPECT_FALSE(menu->IsMotionSensor(1.0f));
}

// The same DiceData object gives 0, then 10, then 0 again: GetValue applies the rule in force at
// the time of the call, so dice already on the table follow the switch at once.
TEST_F(DiceMenuTest, TheTenSidedSwitchReachesTheCountingRuleAndIsStored) {
  Start();
  const DiceResourceData d10(DiceResourceData::TYPE::d10, DiceResourceData::MAT_TYPE::normal, DiceResourceData::COLOR::red,
                             DiceResourceData::FONT_TYPE::number);
  Die* die = parts.resourceManager->InstacitateDice(d10);
  DiceData data(die, nullptr, d10);
  die->value = 10;  // the face marked 0 is up
  EXPECT_EQ(data.GetValue(), 0);
  menu->OnTapToggleD10_0To10();
  EXPECT_EQ(data.GetValue(), 10);
  EXPECT_TRUE(Save().ReadBool(OrinSave::KEY_BOOL::D10_0To10_ENABLE, false));
  menu->OnTapToggleD10_0To10();
  EXPECT_EQ(data.GetValue(), 0);
}

TEST_F(DiceMenuTest, ShareLinksOpenTheExactEscapedAddressesOfAJapaneseText) {
  Start();
  // Cleared after Start, so the counts and indices below cover only the links opened here.
  engine::UrlOpener::Reset();
  const std::string text = "サイコロを振りました！ https://example.com/?id=1&x=y #ダイス";
  menu->OpenTwitter(text);
  menu->OpenLine(text);
  // Each UTF-8 byte outside the unreserved characters becomes a percent code: サ is the bytes E3 82
  // B5. The space becomes %20 and not a plus sign, and ?, &, = and # are escaped too, so an
  // address inside the text cannot end the query or add fields to it.
  const std::string escaped =
      "%E3%82%B5%E3%82%A4%E3%82%B3%E3%83%AD%E3%82%92%E6%8C%AF%E3%82%8A%E3%81%BE%E3%81%97%E3%81%9F%EF%BC%81"
      "%20https%3A%2F%2Fexample.com%2F%3Fid%3D1%26x%3Dy%20%23%E3%83%80%E3%82%A4%E3%82%B9";
  const MenuLinkSettings links = MenuLinkSettings::Read();
  ASSERT_EQ(engine::UrlOpener::requests().size(), 2u);
  EXPECT_EQ(engine::UrlOpener::requests()[0].url, "https://" + links.twitterHost + "/intent/tweet?text=" + escaped);
  EXPECT_EQ(engine::UrlOpener::requests()[1].url, "https://" + links.lineHost + "/R/msg/text/?" + escaped);
  EXPECT_EQ(links.twitterHost, "twitter.com");
  EXPECT_EQ(links.lineHost, "line.me");
}

// The Twitter text joins the message, the market address and the hash tag with spaces; the Line
// text leaves out the tag. The review link opens the market address as it is, unescaped, because
// there it is the whole address and not a query value.
TEST_F(DiceMenuTest, TheLinksJoinTheLocalizedTexts) {
  engine::Localization::Clear();
  engine::Localization::LoadCsv("Japanese", "KEY,Text\nTWITTER_TEXT,振った！\nURL_ANDROID_MARKET,https://s.example/a\nTWITTER_HASH,#ダイス\n");
  engine::Localization::SetLanguage("Japanese");
  Start();
  engine::UrlOpener::Reset();
  menu->OnTapTwitter();
  menu->OnTapLine();
  menu->OnTapReview();
  menu->OnTapCredit();
  // The texts are static, so they are cleared before the assertions: a failing ASSERT returns at
  // once and would leave them to later tests.
  engine::Localization::Clear();
  ASSERT_EQ(engine::UrlOpener::requests().size(), 4u);
  EXPECT_EQ(engine::UrlOpener::requests()[0].url,
            "https://twitter.com/intent/tweet?text=%E6%8C%AF%E3%81%A3%E3%81%9F%EF%BC%81%20https%3A%2F%2Fs.example%2Fa%20%23%E3%83%80%E3%82%A4%E3%82%B9");
  EXPECT_EQ(engine::UrlOpener::requests()[1].url,
            "https://line.me/R/msg/text/?%E6%8C%AF%E3%81%A3%E3%81%9F%EF%BC%81%20https%3A%2F%2Fs.example%2Fa");
  EXPECT_EQ(engine::UrlOpener::requests()[2].url, "https://s.example/a");
  EXPECT_EQ(engine::UrlOpener::requests()[3].url, MenuLinkSettings::Read().creditUrl);
}

// Each field is judged by itself, so one unusable entry does not discard the others. A host with a
// path or query is refused, a host with a port is kept, and a credit address with the file scheme
// falls back to the default.
TEST(MenuLinkSettings, AnUnusableHostKeepsTheDefault) {
  std::string pattern = (std::filesystem::temp_directory_path() / "dice-links-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  std::filesystem::path file = std::filesystem::path(pattern) / "deploy.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before ReadFile opens it.
  std::ofstream(file) << R"({"twitterHost": "evil.example/x?", "lineHost": "line.example:8443", "creditUrl": "file:///etc"})";
  MenuLinkSettings links = MenuLinkSettings::ReadFile(file);
  EXPECT_EQ(links.twitterHost, MenuLinkSettings{}.twitterHost);
  EXPECT_EQ(links.lineHost, "line.example:8443");
  EXPECT_EQ(links.creditUrl, MenuLinkSettings{}.creditUrl);
  std::filesystem::remove_all(pattern);
}

}  // namespace
