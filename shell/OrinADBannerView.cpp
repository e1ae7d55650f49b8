/*
 * Runs the banner's life from three flags: IsEnable (wanted), Initialized (the ads layer has
 * answered) and Loaded (a usable size is known). Start begins initialization and a task that waits
 * for it; until then UpdateEnabled only records the wish and tells the UI, and the task makes the
 * first request. Afterwards UpdateEnabled itself creates or destroys the banner. Load results come
 * back through the handlers set in SubscribeEvents, where a failure starts a delayed retry on the
 * same banner.
 */
#include "shell/OrinADBannerView.h"

#include "engine/ads/BannerView.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/device/Screen.h"
#include "engine/ui/WidgetRoot.h"
#include "shell/Debug.h"
#include "shell/IOrinVirtualScreen.h"

namespace {

using Instance = engine::SingleInstance<OrinADBannerView>;
using Status = engine::ads::InitializationStatus;

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void OrinADBannerView::BindMessages(engine::MessageTable& table) {
  table.Bind("UpdateEnabled", &OrinADBannerView::UpdateEnabled);
}

OrinADBannerView* OrinADBannerView::GetInstance() { return Instance::Get(); }

void OrinADBannerView::Awake() { Instance::Claim(this); }

void OrinADBannerView::OnDestroy() {
  // The banner's handlers capture `this`, so the banner has to go before the component does.
  AdDisable();
  Instance::Release(this);
}

void OrinADBannerView::Start() {
  AdHeight = 50.0f;
  AdWidth = 320.0f;
  Debug::Log("MobileAds Initialize...");
  StartTask(CoWaitInitialization());
  engine::ads::MobileAds::Of(scene()).Initialize([this](const Status& status) {
    // The status is stored before the flag, because CoWaitInitialization reads the adapters as
    // soon as it sees Initialized.
    InitializationStatus = status;
    Initialized = true;
  });
}

engine::Task OrinADBannerView::CoWaitInitialization() {
  while (!Initialized) co_await engine::NextFrame{};
  Debug::Log("MobileAds Initialize End");
  for (const Status::Adapter& adapter : InitializationStatus.adapters) {
    bool ready = adapter.state == Status::AdapterState::Ready;
    Debug::Log("Adapter: " + adapter.name + (ready ? " is initialized." : " not ready."));
  }
  // Acts on the last wish recorded while waiting. The UI may hear "OnAdEnable" a second time here,
  // so its handlers must bear repeats.
  if (IsEnable) {
    Broadcast("OnAdEnable");
    Request();
  }
}

void OrinADBannerView::UpdateEnabled(bool isEnable) {
  // This branch returns before StopAllTasks, which would otherwise end the waiting task and with
  // it the first request. Unlike the path below, it broadcasts even when the value is unchanged.
  if (!Initialized) {
    IsEnable = isEnable;
    Debug::Log(std::string("UpdateEnabled ") + TrueOrFalse(IsEnable) + " Not Initialized");
    Broadcast(IsEnable ? "OnAdEnable" : "OnAdDisable");
    return;
  }
  if (isEnable == IsEnable) return;
  IsEnable = isEnable;
  // A pending retry never runs against a banner that was switched off.
  StopAllTasks();
  if (IsEnable) {
    Broadcast("OnAdEnable");
    Request();
  } else {
    Broadcast("OnAdDisable");
    AdDisable();
  }
}

const std::string& OrinADBannerView::BuildAdUnitId() const {
  return engine::Application::IsDebugBuild() ? adMobAndroidTestID : adMobAndroidID;
}

void OrinADBannerView::Request() { Request(BuildAdUnitId()); }

void OrinADBannerView::Request(const std::string& adUnitId) {
  if (engine::Application::IsDebugBuild()) {
    // Opens DebugBuildLog and DebugBuildError, which print nothing before the first request of a
    // debug build.
    IsDebugBuild = true;
    DebugBuildLog("CreateBanner");
  }
  // One banner at a time: a banner left from before is replaced, not kept loading.
  AdDisable();
  AdSize = engine::ads::AdSize::AnchoredAdaptive(engine::Screen::width(), engine::Screen::height());
  bannerView = &engine::ads::MobileAds::Of(scene()).CreateBanner(adUnitId, AdSize,
                                                                  engine::ads::BannerView::Position::Bottom);
  // The handlers are in place before the load starts, so that its result cannot be missed.
  SubscribeEvents(*bannerView);
  DebugBuildLog("Create an empty ad request.");
  DebugBuildLog("Load the banner with the request");
  LoadEmptyRequest();
  Debug::Log("LoadAd...Wait");
}

void OrinADBannerView::LoadEmptyRequest() {
  ++requestCount;
  bannerView->LoadAd();
}

// Only the loaded and failed handlers change state; the others just log.
void OrinADBannerView::SubscribeEvents(engine::ads::BannerView& banner) {
  banner.OnBannerAdLoaded = [this] { OnBannerLoaded(); };
  banner.OnBannerAdLoadFailed = [this](const std::string& error) { OnBannerLoadFailed(error); };
  banner.OnAdPaid = [this](long long value, const std::string& currency) {
    DebugBuildLog("Banner view paid " + std::to_string(value) + " " + currency + ".");
  };
  banner.OnAdImpressionRecorded = [this] { DebugBuildLog("Banner view recorded an impression."); };
  banner.OnAdClicked = [this] { DebugBuildLog("Banner view was clicked."); };
  banner.OnAdFullScreenContentOpened = [this] { DebugBuildLog("Banner view full screen content opened."); };
  banner.OnAdFullScreenContentClosed = [this] { DebugBuildLog("Banner view full screen content closed."); };
}

void OrinADBannerView::OnBannerLoaded() {
  DebugBuildLog("Banner view loaded an ad with response : " + bannerView->GetResponseInfo());
  // The first good size is kept: a later banner of another height does not change AdWidth or
  // AdHeight, so the room the UI keeps stays the same.
  if (Loaded) return;
  AdWidth = bannerView->GetWidthInPixels();
  AdHeight = bannerView->GetHeightInPixels();
  std::string line = "OnAdLoaded. Ad Height: " + std::to_string(AdHeight) + ", width: " + std::to_string(AdWidth);
  // Loaded is set only when both sides are positive, which is what lets GetGame2DHeight divide by
  // AdWidth.
  if (AdHeight <= 0.0f || AdWidth <= 0.0f) {
    Loaded = false;
    DebugBuildError(line);
    return;
  }
  Loaded = true;
  DebugBuildLog(line);
}

void OrinADBannerView::OnBannerLoadFailed(const std::string& error) {
  DebugBuildError("Banner view failed to load an ad with error : " + error);
  // A failed retry arrives here again, so the attempts go on until a load succeeds or
  // CoRetryRequest cancels.
  StartTask(CoRetryRequest());
}

engine::Task OrinADBannerView::CoRetryRequest() {
  co_await engine::WaitForSeconds(kRetrySeconds);
  // The banner may have been destroyed during the wait, and LoadEmptyRequest uses the pointer
  // unchecked.
  if (!IsEnable || !bannerView) {
    DebugBuildLog("Cancel Retry Request");
    co_return;
  }
  DebugBuildLog("Retry Request");
  DebugBuildLog("Retry Create an empty ad request.");
  DebugBuildLog("Retry Load the banner with the request");
  // LoadEmptyRequest counts the same load in requestCount: a first load and two retries give
  // requestCount 3 and retryCount 2.
  ++retryCount;
  LoadEmptyRequest();
}

// Can be called repeatedly, since the pointer is cleared after Destroy. Loaded and the measured
// size are left alone.
void OrinADBannerView::AdDisable() {
  if (!bannerView) return;
  bannerView->Destroy();
  bannerView = nullptr;
}

float OrinADBannerView::CurrentWidth() const {
  return static_cast<float>(cameraManager ? cameraManager->CurrentWidth() : engine::Screen::width());
}

float OrinADBannerView::CurrentHeight() const {
  return static_cast<float>(cameraManager ? cameraManager->CurrentHeight() : engine::Screen::height());
}

float OrinADBannerView::GetGame2DHeight() const {
  // Loaded outlives the banner, so the pointer is tested too. With no loaded banner the height
  // falls back to the 320 x 50 shape: a width of 1080 gives 168.75.
  if (bannerView && Loaded) return AdHeight * CurrentWidth() / AdWidth;
  return CurrentWidth() * 50.0f / 320.0f;
}

// The result is a fraction of the current height: 168.75 plus an offset of 23.25, over 1920, is
// 0.1.
float OrinADBannerView::GetRelativeOffsetY(float offsetHeight) const {
  return (GetGame2DHeight() + offsetHeight) / CurrentHeight();
}

// Keeps to the 320 x 50 shape whatever has loaded, so the result depends only on the screen and
// the offset.
float OrinADBannerView::GetRelativeOffsetYDummy(float offsetHeight) const {
  return (CurrentWidth() * 50.0f / 320.0f + offsetHeight) / CurrentHeight();
}

void OrinADBannerView::ShowMediationTestSuite() {
  Debug::Log("ShowMediationTestSuite");
  engine::ads::MobileAds::Of(scene()).OpenMediationTestSuite();
}

void OrinADBannerView::Broadcast(const char* message) const {
  // A copy: a handler may show or hide a UI tree.
  std::vector<engine::WidgetRoot*> roots = engine::WidgetRoot::list();
  for (engine::WidgetRoot* root : roots) {
    // UI roots of other scenes are skipped.
    if (&root->scene() == &scene()) root->gameObject().BroadcastMessage(message);
  }
}

void OrinADBannerView::DebugBuildLog(std::string_view line) const {
  if (IsDebugBuild) engine::Console::Log(line);
}

void OrinADBannerView::DebugBuildError(std::string_view line) const {
  if (IsDebugBuild) engine::Console::Error(line);
}
