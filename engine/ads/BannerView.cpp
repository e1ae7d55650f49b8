/*
 * Carries a banner from load request to tap. LoadAd only starts a load; Poll moves it on and, on
 * success, copies the ad into shown_, from which size, screen rectangle, visibility and click
 * address are read. Destroy clears the load, shown_ and the widget, after which LoadAd, Poll and
 * Click return at once. Handlers run inside Poll and Click and may call back into the banner.
 */
#include "engine/ads/BannerView.h"

#include "engine/ads/BannerTap.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/device/UrlOpener.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetBuilder.h"

namespace engine::ads {
namespace {

void Notify(const std::function<void()>& event) {
  if (event) event();
}

}  // namespace

BannerView::BannerView(MobileAds& ads, Scene& scene, std::string adUnitId, AdSize size, Position position)
    : ads_(ads), scene_(scene), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() = default;

void BannerView::LoadAd() {
  if (destroyed_) return;
  ++loadsRequested_;
  load_ = ads_.provider().StartLoad(scene_, adUnitId_, size_);
}

void BannerView::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  load_.reset();
  shown_ = {};
  if (GameObject* object = widgetObject_.get()) scene_.Destroy(object);
}

float BannerView::GetHeightInPixels() const { return static_cast<float>(shown_.height); }
float BannerView::GetWidthInPixels() const { return static_cast<float>(shown_.width); }
std::string BannerView::GetResponseInfo() const { return shown_.responseInfo; }

Rect BannerView::screenRect() const {
  if (!isShowing()) return {};
  Rect safe = Screen::safeArea();
  float width = static_cast<float>(shown_.width);
  float height = static_cast<float>(shown_.height);
  float x = safe.x + (safe.width - width) * 0.5f;
  float y = position_ == Position::Bottom ? safe.y : safe.yMax() - height;
  return {x, y, width, height};
}

void BannerView::Click() {
  if (destroyed_ || !isShowing()) return;
  Notify(OnAdClicked);
  // Also ends the click when the OnAdClicked handler destroyed the banner, since Destroy clears
  // shown_.
  if (shown_.clickUrl.empty()) return;
  // The address opens outside the app, as a full-screen page the user comes back from.
  Notify(OnAdFullScreenContentOpened);
  UrlOpener::OpenURL(shown_.clickUrl);
  Notify(OnAdFullScreenContentClosed);
}

void BannerView::Poll() {
  if (destroyed_) return;
  // Comes before the load check, so a shown ad is repositioned on frames with no load running too.
  PlaceWidget();
  if (!load_) return;
  AdLoad::State state = load_->Poll();
  if (state == AdLoad::State::Running) return;
  // Taken out of load_ before any handler runs: a handler that calls LoadAd then starts a new load
  // without destroying the one whose result is being reported.
  std::unique_ptr<AdLoad> finished = std::move(load_);
  // A failure leaves shown_ alone, so an earlier ad stays on screen.
  if (state == AdLoad::State::Failed) {
    if (OnBannerAdLoadFailed) OnBannerAdLoadFailed(finished->error);
    return;
  }
  Show(finished->ad);
  Notify(OnBannerAdLoaded);
  // The loaded handler may have destroyed the banner, and then no impression is reported.
  if (!destroyed_ && isShowing()) Notify(OnAdImpressionRecorded);
}

void BannerView::Show(const AdLoad::Ad& ad) {
  shown_ = ad;
  // Built with the first ad; later ads only swap the texture and the placement.
  if (!widgetObject_) {
    GameObject& object = WidgetBuilder::AddChild(scene_, kObjectName, ads_.OverlayRoot());
    widget_ = object.AddComponent<TextureWidget>();
    object.AddComponent<TouchBox>();
    object.AddComponent<BannerTap>()->banner = this;
    widgetObject_ = &object;
  }
  widget_->mainTexture = ad.picture;
  PlaceWidget();
}

// In the overlay's pixels, whose origin is the screen's centre; follows the safe area as the
// screen turns.
void BannerView::PlaceWidget() {
  GameObject* object = widgetObject_.get();
  if (!object) return;
  // An ad with a picture but a zero width or height counts as showing, yet its widget is hidden.
  bool shown = isShowing() && shown_.width > 0 && shown_.height > 0;
  if (object->activeSelf() != shown) object->SetActive(shown);
  if (!shown) return;
  Rect rect = screenRect();
  Vector2 centre = rect.center();
  // For a 1080 by 169 banner at the bottom of a 1080 by 1920 screen with no insets, the centre
  // (540, 84.5) becomes (0, -875.5).
  object->transform().localPosition = {centre.x - static_cast<float>(Screen::width()) * 0.5f,
                                       centre.y - static_cast<float>(Screen::height()) * 0.5f, 0.0f};
  widget_->SetDimensions(rect.width, rect.height);
  if (auto* box = object->GetComponent<TouchBox>()) box->size = {rect.width, rect.height, 0.0f};
}

}  // namespace engine::ads
