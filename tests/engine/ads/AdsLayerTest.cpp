// The ads layer: adaptive banner sizes, the house banner (its picture, its tap), loads that
// fail, and the mediation test page.
#include "engine/ads/MobileAds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ads/HouseAdProvider.h"
#include "engine/ads/MediationTestSuite.h"
#include "engine/ads/NoAdProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/device/UrlOpener.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/Texture.h"
#include "engine/ui/TouchBox.h"

namespace {

using engine::ads::AdSize;
using engine::ads::BannerView;
using engine::ads::MobileAds;

// Every expected height fits 50 units per 320 of width, rounded to the nearest whole: 540 wide
// gives 84.375 and so 84, 1080 gives 168.75 and so 169. Only the landscape row reaches the cap,
// since 1024 would give 160 but 768 / 8 allows 96.
TEST(AdSizeTest, TheAdaptiveHeightFollowsTheWidthUpToAnEighthOfTheScreen) {
  struct Case {
    int width, height;
    AdSize expected;
  } cases[] = {
      {320, 480, {320, 50}}, {640, 960, {640, 100}}, {1080, 1920, {1080, 169}},
      {540, 960, {540, 84}}, {1024, 768, {1024, 96}},  // landscape: capped at 768 / 8
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdSize::AnchoredAdaptive(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

// Screen size, insets, the opener's record and the ad provider are static state shared by the
// whole process, so SetUp puts them in a known state and TearDown takes back what a later test
// could trip over. Each test gets its own scene and its own counters.
class AdsLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(540, 960);
    // The second inset is the bottom one: the banner test expects the banner to stand at y = 80
    // because of it.
    engine::Screen::SetSafeAreaInsets(0, 80);
    engine::UrlOpener::Reset();
    // The process id keeps test processes that run side by side out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("ads-layer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Texture picture(32, 5, engine::Color::red());
    // A fatal failure here keeps the test body from running, so a picture that could not be
    // written is not mistaken for a banner that fails to load.
    ASSERT_TRUE(picture.WritePng(folder / "house.png"));
  }
  void TearDown() override {
    // The provider outlives the fixture unless it is replaced, and it was given this folder to
    // read from, so it goes before the folder does.
    MobileAds::UseProvider(nullptr);
    engine::Screen::SetSafeAreaInsets(0, 0);
    engine::UrlOpener::Reset();
    std::filesystem::remove_all(folder);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::FrameLoop::Step(scene, 1.0f / 60.0f);
  }
  // Despite its name this returns the banner whether or not the load succeeded; callers tell the
  // two apart by `loaded` and `error`. The handlers are set before LoadAd, and the two frames
  // afterwards give the load time to report.
  BannerView& LoadedHouseBanner(const std::string& picture) {
    MobileAds::UseProvider(std::make_shared<engine::ads::HouseAdProvider>(picture, "https://example.com/house", folder));
    BannerView& banner = MobileAds::Of(scene).CreateBanner("unit", AdSize::AnchoredAdaptive(540, 960),
                                                          BannerView::Position::Bottom);
    banner.OnBannerAdLoaded = [this] { ++loaded; };
    banner.OnBannerAdLoadFailed = [this](const std::string& reason) { error = reason; };
    banner.OnAdClicked = [this] { ++clicks; };
    banner.LoadAd();
    Step(2);
    return banner;
  }

  std::filesystem::path folder;
  engine::Scene scene;
  int loaded = 0;
  int clicks = 0;
  std::string error;
};

// Follows one banner from load to tap. The size asked for is the adaptive one for 540 by 960,
// hence 540 by 84 pixels on the screen.
TEST_F(AdsLayerTest, TheHouseBannerShowsItsPictureAboveTheSafeAreaAndATapOpensItsAddress) {
  BannerView& banner = LoadedHouseBanner("house.png");
  ASSERT_EQ(loaded, 1) << error;
  EXPECT_FLOAT_EQ(banner.GetWidthInPixels(), 540.0f);
  EXPECT_FLOAT_EQ(banner.GetHeightInPixels(), 84.0f);
  engine::Rect rect = banner.screenRect();
  EXPECT_FLOAT_EQ(rect.y, 80.0f) << "the banner stands on the safe area's bottom edge";
  EXPECT_FLOAT_EQ(rect.height, 84.0f);
  // Fatal on purpose, because the lines below index the first box.
  ASSERT_EQ(engine::TouchBox::ActiveBoxes(scene).size(), 1u);
  EXPECT_EQ(engine::TouchBox::ActiveBoxes(scene)[0]->gameObject().name, "Banner");
  // The message is sent straight to the banner's object, so the test needs no touch input or hit
  // testing. One tap has to do two things: call OnAdClicked and hand the address to the opener.
  engine::TouchBox::ActiveBoxes(scene)[0]->gameObject().SendMessage("OnClick");
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(engine::UrlOpener::requests().size(), 1u);
  EXPECT_EQ(engine::UrlOpener::requests()[0].url, "https://example.com/house");
}

// The folder holds only house.png, so this load has to fail. The reason must name the picture, and
// neither a visible banner nor a touch box may remain.
TEST_F(AdsLayerTest, AHouseBannerWhosePictureCannotBeReadFailsWithTheReason) {
  BannerView& banner = LoadedHouseBanner("missing.png");
  EXPECT_EQ(loaded, 0);
  EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
  EXPECT_FALSE(banner.isShowing());
  EXPECT_TRUE(engine::TouchBox::ActiveBoxes(scene).empty());
}

TEST_F(AdsLayerTest, ADestroyedBannerReportsNothingMoreAndLeavesTheScreen) {
  BannerView& banner = LoadedHouseBanner("house.png");
  // The first load has already been counted by the helper. This second one is still unreported
  // when the banner is destroyed, so a late report would raise `loaded` to 2 during the frames
  // below.
  banner.LoadAd();
  banner.Destroy();
  Step(2);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(MobileAds::Of(scene).banners().empty());
  EXPECT_TRUE(engine::TouchBox::ActiveBoxes(scene).empty());
}

TEST_F(AdsLayerTest, WithNoAdsTheInitialisationHasNoAdapterAndEveryLoadFails) {
  MobileAds::UseProvider(std::make_shared<engine::ads::NoAdProvider>());
  MobileAds& ads = MobileAds::Of(scene);
  bool done = false;
  // `done` turns true only if the callback ran and the adapter list was empty, so the one check
  // after the step covers both. It is a local captured by reference, which works because the
  // callback runs inside this test.
  ads.Initialize([&](const engine::ads::InitializationStatus& status) { done = status.adapters.empty(); });
  EXPECT_FALSE(ads.isInitialized()) << "completes on a later frame";
  Step();
  EXPECT_TRUE(done);
  BannerView& banner = ads.CreateBanner("unit", {320, 50}, BannerView::Position::Bottom);
  banner.OnBannerAdLoadFailed = [this](const std::string& reason) { error = reason; };
  banner.LoadAd();
  Step();
  EXPECT_EQ(error, engine::ads::NoAdProvider::kNoFill);
}

TEST_F(AdsLayerTest, TheMediationTestPageListsTheAdaptersAndClosesByItsButton) {
  MobileAds::UseProvider(std::make_shared<engine::ads::HouseAdProvider>("house.png", "", folder));
  MobileAds& ads = MobileAds::Of(scene);
  // An empty callback is accepted; the test only needs the status that initialisation fills in,
  // which the page then lists.
  ads.Initialize({});
  Step();
  ads.OpenMediationTestSuite();
  ASSERT_TRUE(ads.isMediationTestSuiteOpen());
  EXPECT_EQ(engine::ads::MediationTestSuite::Lines(ads.status()),
            std::vector<std::string>{"house: Ready - House banner house.png"});
  EXPECT_EQ(engine::ads::MediationTestSuite::Lines({}), std::vector<std::string>{"No adapters"});
  // The close button is found by name among the active touch boxes. If none carried that name
  // nothing would be pressed, and the final check would fail because the page is still open.
  for (engine::TouchBox* box : engine::TouchBox::ActiveBoxes(scene)) {
    if (box->gameObject().name == engine::ads::MediationTestSuite::kCloseName) box->gameObject().SendMessage("OnClick");
  }
  Step();
  EXPECT_FALSE(ads.isMediationTestSuiteOpen());
}

}  // namespace
