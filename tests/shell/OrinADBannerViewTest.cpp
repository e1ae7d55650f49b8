// The banner view on the ads layer: when the banner is requested, how failed loads are
// retried, what is kept of the first ad, the 2D heights, and the elements that move out of
// the banner's way and out of the unsafe screen edges.
#include "shell/OrinADBannerView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/MobileAds.h"
#include "engine/ads/NoAdProvider.h"
#include "engine/ads/ScriptedAdProvider.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/host/FrameLoop.h"
#include "engine/ui/WidgetAnchor.h"
#include "engine/ui/WidgetRoot.h"
#include "shell/AnchorOffsetY.h"
#include "shell/IOrinVirtualScreen.h"
#include "shell/OrinADBannerOpt.h"

namespace {

// Runs the banner view in simulated frames on scripted or empty ad providers and checks its
// requests, its reported heights and the elements that shift to make room. Build chooses the
// provider and then makes the UI root, a probe below it and the view; UpdateEnabled starts or
// drops the banner, and Step or Run lets initialisation, loads and retry waits pass. Ad sizes
// arrive in the ad's own pixels and are scaled to the layout width. Screen size, insets and the
// chosen provider are process-wide, so the fixture puts them back after each test.
constexpr float kDt = 1.0f / 60.0f;

// The layout size stays at 640 x 960 even when a test changes the device screen, which makes the
// conversion between the two visible.
struct VirtualScreen : IOrinVirtualScreen {
  int width = 640;
  int height = 960;
  int CurrentWidth() const override { return width; }
  int CurrentHeight() const override { return height; }
};

// Records the banner's broadcasts under the UI root.
class AdProbe : public engine::Component {
 public:
  ENGINE_MESSAGES(AdProbe)
  std::vector<std::string> heard;
  void OnAdEnable() { heard.emplace_back("OnAdEnable"); }
  void OnAdDisable() { heard.emplace_back("OnAdDisable"); }
};

// Broadcasts find their handler by these names, so the texts must match the messages the view
// sends.
void AdProbe::BindMessages(engine::MessageTable& table) {
  table.Bind("OnAdEnable", &AdProbe::OnAdEnable);
  table.Bind("OnAdDisable", &AdProbe::OnAdDisable);
}

class OrinADBannerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(640, 960);
    engine::Screen::SetSafeAreaInsets(0, 0);
  }
  void TearDown() override {
    engine::ads::MobileAds::UseProvider(nullptr);
    engine::Screen::SetSafeAreaInsets(0, 0);
    engine::Screen::SetSize(540, 960);
  }

  // A scene with a UI root (and a probe under it) and the banner view, on `provider`.
  void Build(std::shared_ptr<engine::ads::AdProvider> provider) {
    // The provider is chosen before the scene's ads layer is used, because the layer keeps the one
    // it started with.
    engine::ads::MobileAds::UseProvider(std::move(provider));
    uiRoot = &scene.CreateGameObject("UIRoot");
    uiRoot->AddComponent<engine::WidgetRoot>();
    // The probe sits under the UI root because the view broadcasts to that subtree.
    probe = scene.CreateGameObject("Probe", &uiRoot->transform()).AddComponent<AdProbe>();
    banner = scene.CreateGameObject("OrinADBannerView").AddComponent<OrinADBannerView>();
    banner->adMobAndroidID = "release-unit";
    banner->adMobAndroidTestID = "test-unit";
    banner->cameraManager = &layout;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::FrameLoop::Step(scene, kDt);
  }
  // Adding a half rounds to the nearest frame, so a product just below a whole number loses no
  // frame: 10.05 s gives 603 frames.
  void Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
  engine::ads::MobileAds& ads() { return engine::ads::MobileAds::Of(scene); }

  // Declared before the scene and so destroyed after it: the components in the scene keep the
  // address of this layout.
  VirtualScreen layout;
  engine::Scene scene;
  engine::GameObject* uiRoot = nullptr;
  AdProbe* probe = nullptr;
  OrinADBannerView* banner = nullptr;
};

// Until an ad has loaded, the height is the estimate 640 * 50 / 320 = 100. The loaded 1080 x 169
// ad, scaled to the layout width, gives 169 * 640 / 1080, about 100.15. Relative offsets add the
// margin and divide by the layout height of 960; the Dummy variant keeps to the estimate even
// after the load.
TEST_F(OrinADBannerViewTest, SwitchedOnBeforeTheLayerIsReadyTheBannerComesOnceItIs) {
  // The first argument is the number of loads that fail before one succeeds: 0 loads at once, 1
  // fails the first time only.
  auto provider = std::make_shared<engine::ads::ScriptedAdProvider>(0, engine::ads::AdSize{1080, 169});
  Build(provider);
  banner->UpdateEnabled(true);
  EXPECT_EQ(probe->heard, std::vector<std::string>{"OnAdEnable"}) << "layouts keep room at once";
  EXPECT_FLOAT_EQ(banner->GetGame2DHeight(), 100.0f) << "50/320 of the 640-wide screen";
  EXPECT_EQ(ads().bannersCreated(), 0);
  Step(3);
  EXPECT_TRUE(banner->Initialized);
  EXPECT_EQ(ads().bannersCreated(), 1);
  EXPECT_EQ(provider->lastAdUnitId(), engine::Application::IsDebugBuild() ? "test-unit" : "release-unit");
  EXPECT_TRUE(banner->Loaded);
  EXPECT_FLOAT_EQ(banner->GetGame2DHeight(), 169.0f * 640.0f / 1080.0f);
  EXPECT_FLOAT_EQ(banner->GetRelativeOffsetY(10.0f), (169.0f * 640.0f / 1080.0f + 10.0f) / 960.0f);
  EXPECT_FLOAT_EQ(banner->GetRelativeOffsetYDummy(10.0f), 110.0f / 960.0f);
}

TEST_F(OrinADBannerViewTest, TwoSwitchOnsAfterInitialisationMakeOneBanner) {
  Build(std::make_shared<engine::ads::ScriptedAdProvider>(0, engine::ads::AdSize{640, 100}));
  // These frames finish the initialisation, so the first switch-on makes the banner itself. The
  // second one finds the view already on and adds neither a banner nor a broadcast.
  Step(2);
  banner->UpdateEnabled(true);
  banner->UpdateEnabled(true);
  Step(2);
  EXPECT_EQ(ads().bannersCreated(), 1);
  EXPECT_EQ(ads().banners().size(), 1u);
  EXPECT_EQ(probe->heard, std::vector<std::string>{"OnAdEnable"});
}

TEST_F(OrinADBannerViewTest, FailedLoadsAreRetriedEveryThreeSecondsWhileWanted) {
  Build(std::make_shared<engine::ads::NoAdProvider>());
  banner->UpdateEnabled(true);
  Run(10.05f);
  // Failures at about 0.03 s, then one retry each 3 s: at 3.05, 6.07 and 9.08 s.
  EXPECT_EQ(banner->retryCount, 3);
  // The first request plus the three retries.
  EXPECT_EQ(banner->requestCount, 4);
  EXPECT_FALSE(banner->Loaded);
  EXPECT_FLOAT_EQ(banner->AdWidth, 320.0f);
  EXPECT_FLOAT_EQ(banner->AdHeight, 50.0f);
  EXPECT_FLOAT_EQ(banner->GetGame2DHeight(), 100.0f) << "layouts keep the 50 : 320 estimate";
}

// Switching off drops the banner together with its waiting retry and resets the retry count. The
// next switch-on starts a new banner, whose load succeeds because the one scripted failure is
// already used up.
TEST_F(OrinADBannerViewTest, SwitchingOffCancelsAPendingRetryAndSwitchingOnMakesANewBanner) {
  auto provider = std::make_shared<engine::ads::ScriptedAdProvider>(1, engine::ads::AdSize{640, 100});
  Build(provider);
  banner->UpdateEnabled(true);
  Step(3);
  ASSERT_EQ(provider->loadsStarted(), 1);  // failed; a retry waits
  banner->UpdateEnabled(false);
  EXPECT_EQ(banner->bannerView, nullptr);
  // Longer than the three-second wait, so a retry that was still pending would have started by
  // now.
  Run(4.0f);
  EXPECT_EQ(provider->loadsStarted(), 1) << "the retry was cancelled";
  EXPECT_EQ(banner->retryCount, 0);
  banner->UpdateEnabled(true);
  Step(2);
  EXPECT_EQ(ads().bannersCreated(), 2);
  EXPECT_EQ(provider->loadsStarted(), 2);
  EXPECT_TRUE(banner->Loaded);
  // Once when switched on, once more when the layer was ready.
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"OnAdEnable", "OnAdEnable", "OnAdDisable", "OnAdEnable"}));
}

// An ad of size 0 x 0 offers no width to scale by, so it does not count as loaded and the height
// stays at the estimate of 100.
TEST_F(OrinADBannerViewTest, AnAdWithoutASizeLeavesTheEstimateAndTheFirstSizeStays) {
  auto provider = std::make_shared<engine::ads::ScriptedAdProvider>(0, engine::ads::AdSize{0, 0});
  Build(provider);
  banner->UpdateEnabled(true);
  Step(3);
  EXPECT_FALSE(banner->Loaded);
  EXPECT_FLOAT_EQ(banner->GetGame2DHeight(), 100.0f);
}

// AdWidth and AdHeight hold the ad's own pixels, unscaled; the scaling to the layout happens when
// a height is asked for.
TEST_F(OrinADBannerViewTest, TheFirstLoadedSizeStaysAcrossSwitchingOffAndOn) {
  Build(std::make_shared<engine::ads::ScriptedAdProvider>(0, engine::ads::AdSize{1080, 169}));
  banner->UpdateEnabled(true);
  Step(3);
  banner->UpdateEnabled(false);
  engine::ads::MobileAds::UseProvider(nullptr);  // the scene's layer keeps its provider
  banner->UpdateEnabled(true);
  Step(2);
  EXPECT_TRUE(banner->Loaded);
  EXPECT_FLOAT_EQ(banner->AdWidth, 1080.0f);
  EXPECT_FLOAT_EQ(banner->AdHeight, 169.0f);
}

// An anchored element at the bottom, with its safe-area offset and its banner option.
struct BottomElement {
  engine::WidgetAnchor* anchor;
  AnchorOffsetY* offset;
  OrinADBannerOpt* option;
};

BottomElement AddBottomElement(engine::Scene& scene, engine::GameObject& uiRoot, const IOrinVirtualScreen& layout) {
  // Holds back the waking of the new components until the function returns, so that all three are
  // present and their fields set when they first look for each other.
  engine::Scene::AwakeBatch batch(scene);
  engine::GameObject& object = scene.CreateGameObject("Element", &uiRoot.transform());
  auto* anchor = object.AddComponent<engine::WidgetAnchor>();
  anchor->side = engine::Pivot::Bottom;
  auto* offset = object.AddComponent<AnchorOffsetY>();
  offset->cameraManager = &layout;
  auto* option = object.AddComponent<OrinADBannerOpt>();
  return {anchor, offset, option};
}

// The element is not moved by the estimate: it waits through the failed load and shifts only when
// a real height is known. 100 layout pixels of 960 then become its relative offset, and switching
// the banner off takes it back at once, without a frame.
TEST_F(OrinADBannerViewTest, AnAnchoredElementWaitsForTheFirstAdBeforeMovingAboveIt) {
  auto provider = std::make_shared<engine::ads::ScriptedAdProvider>(1, engine::ads::AdSize{640, 100});
  Build(provider);
  BottomElement element = AddBottomElement(scene, *uiRoot, layout);
  banner->UpdateEnabled(true);
  EXPECT_TRUE(element.option->IsWaitAdLoad);
  Step(3);  // the first load failed
  EXPECT_TRUE(element.option->IsWaitAdLoad);
  EXPECT_FLOAT_EQ(element.anchor->relativeOffset.y, 0.0f);
  Run(3.1f);  // the retry loaded
  ASSERT_TRUE(banner->Loaded);
  EXPECT_FALSE(element.option->IsWaitAdLoad);
  EXPECT_FLOAT_EQ(element.offset->ScreenOffset, 100.0f);
  EXPECT_FLOAT_EQ(element.anchor->relativeOffset.y, 100.0f / 960.0f);
  banner->UpdateEnabled(false);
  EXPECT_FLOAT_EQ(element.anchor->relativeOffset.y, 0.0f);
}

TEST_F(OrinADBannerViewTest, TheSafeAreaMovesAnElementUpAndATurnOfTheScreenReappliesIt) {
  Build(std::make_shared<engine::ads::NoAdProvider>());
  // Set before the element is made, because the offset is already applied when the element wakes,
  // before any frame.
  engine::Screen::SetSafeAreaInsets(0, 80);
  BottomElement element = AddBottomElement(scene, *uiRoot, layout);
  EXPECT_FLOAT_EQ(element.offset->offsetLog, 80.0f * 960.0f / 960.0f);
  EXPECT_FLOAT_EQ(element.anchor->relativeOffset.y, 80.0f / 960.0f);
  // The inset stays at 80 device pixels while the screen doubles in height, so in layout units it
  // halves: 80 * 960 / 1920 = 40. The change is picked up by the next frame, not by SetSize.
  engine::Screen::SetSize(1280, 1920);
  Step();
  EXPECT_FLOAT_EQ(element.offset->offsetLog, 80.0f * 960.0f / 1920.0f) << "refreshed on the next frame";
  EXPECT_EQ(element.offset->ScreenHeight, 1920);
}

TEST_F(OrinADBannerViewTest, AnUnanchoredTopElementMovesDownByTheTopInset) {
  Build(std::make_shared<engine::ads::NoAdProvider>());
  engine::Screen::SetSafeAreaInsets(60, 0);
  engine::GameObject& object = scene.CreateGameObject("Top");
  object.transform().localPosition = {5.0f, 400.0f, 0.0f};
  // The batch lasts to the end of the test, so the component has not woken yet and the explicit
  // Refresh does the move.
  engine::Scene::AwakeBatch batch(scene);
  auto* offset = object.AddComponent<AnchorOffsetY>();
  offset->isUpSide = true;
  offset->cameraManager = &layout;
  offset->Refresh();
  // The top inset counts as negative because y grows upwards: 60 * 960 / 960 moves the element
  // down by 60.
  EXPECT_FLOAT_EQ(offset->SafeAreaScreen(), -60.0f);
  // Without an anchor the base is the origin (its position is recorded only with one).
  EXPECT_FLOAT_EQ(object.transform().localPosition.y, -60.0f);
  EXPECT_FLOAT_EQ(object.transform().localPosition.x, 0.0f);
}

}  // namespace
