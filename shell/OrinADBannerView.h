#pragma once

#include <string>
#include <string_view>

#include "engine/ads/AdSize.h"
#include "engine/ads/InitializationStatus.h"
#include "engine/core/Component.h"

class IOrinVirtualScreen;
namespace engine::ads {
class BannerView;
}

// The banner at the bottom of the screen: initialises the ads layer, creates and loads one
// banner while the banner is wanted, retries a failed load every 3 seconds while it stays
// wanted, and tells the UI whether room for a banner must be kept ("OnAdEnable" and
// "OnAdDisable", broadcast under every UI root). One per run: a second one logs
// "シングルトンが多重起動されています" and removes itself.
//
// `Loaded` and the first measured size (AdWidth x AdHeight, 320 x 50 until an ad has
// loaded) stay for the rest of the run, across switching off and on.
class OrinADBannerView : public engine::Component {
 public:
  ENGINE_MESSAGES(OrinADBannerView)

  static constexpr float kRetrySeconds = 3.0f;

  std::string adMobAndroidTestID;
  std::string adMobAndroidID;
  std::string adMobIosID;
  const IOrinVirtualScreen* cameraManager = nullptr;

  bool IsEnable = false;
  float AdHeight = 50.0f;
  float AdWidth = 320.0f;
  bool IsDebugBuild = false;
  bool Initialized = false;
  bool Loaded = false;
  engine::ads::BannerView* bannerView = nullptr;
  engine::ads::AdSize AdSize;
  engine::ads::InitializationStatus InitializationStatus;

  // Loads asked of banners (first loads and retries) and the retries among them.
  int requestCount = 0;
  int retryCount = 0;

  static OrinADBannerView* GetInstance();

  void UpdateEnabled(bool isEnable);
  void Request();
  void Request(const std::string& adUnitId);
  void AdDisable();
  float GetGame2DHeight() const;
  float GetRelativeOffsetY(float offsetHeight) const;
  float GetRelativeOffsetYDummy(float offsetHeight) const;
  void ShowMediationTestSuite();
  // The unit identifier of this build: the test unit in a debug build.
  const std::string& BuildAdUnitId() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { AdDisable(); }

 private:
  engine::Task CoWaitInitialization();
  engine::Task CoRetryRequest();
  void OnBannerLoaded();
  void OnBannerLoadFailed(const std::string& error);
  void SubscribeEvents(engine::ads::BannerView& banner);
  void LoadEmptyRequest();
  void Broadcast(const char* message) const;
  float CurrentWidth() const;
  float CurrentHeight() const;
  // A debug-build line: straight to the console, only while IsDebugBuild is set.
  void DebugBuildLog(std::string_view line) const;
  void DebugBuildError(std::string_view line) const;
};
