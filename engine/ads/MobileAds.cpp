/*
 * Holds a scene's banners and drives them once per frame. CreateBanner and Initialize only record
 * what is wanted; OnPreUpdate then drops destroyed banners, completes a pending initialisation and
 * polls the banners, in that order. The provider is picked from a program-wide choice when the
 * layer is constructed. The overlay root and camera are made when a banner or the test page first
 * needs them.
 */
#include "engine/ads/MobileAds.h"

#include <algorithm>

#include "engine/ads/MediationTestSuite.h"
#include "engine/ads/NoAdProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/WidgetRoot.h"

namespace engine::ads {
namespace {

std::shared_ptr<AdProvider>& ChosenProvider() {
  static std::shared_ptr<AdProvider> provider = std::make_shared<NoAdProvider>();
  return provider;
}

}  // namespace

void MobileAds::UseProvider(std::shared_ptr<AdProvider> provider) {
  // Null selects NoAdProvider, so the chosen provider can be dereferenced without a check.
  ChosenProvider() = provider ? std::move(provider) : std::make_shared<NoAdProvider>();
}

std::shared_ptr<AdProvider> MobileAds::CurrentProvider() { return ChosenProvider(); }

MobileAds& MobileAds::Of(Scene& scene) {
  if (auto* existing = scene.GetSystem<MobileAds>()) return *existing;
  return scene.AddSystem(std::make_unique<MobileAds>(scene));
}

MobileAds::MobileAds(Scene& scene) : scene_(scene), provider_(ChosenProvider()) {}

MobileAds::~MobileAds() = default;

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  // A second call before the next frame replaces the first callback, which is then not called.
  pendingCompletion_ = std::move(onComplete);
  initializing_ = true;
}

const InitializationStatus& MobileAds::status() const {
  static const InitializationStatus none;
  return status_ ? *status_ : none;
}

BannerView& MobileAds::CreateBanner(std::string adUnitId, AdSize size, BannerView::Position position) {
  ++bannersCreated_;
  // Banners are held by pointer, so the returned reference survives growth of the vector. It ends
  // at the first OnPreUpdate after the banner's Destroy.
  banners_.push_back(std::make_unique<BannerView>(*this, scene_, std::move(adUnitId), size, position));
  return *banners_.back();
}

std::vector<BannerView*> MobileAds::banners() const {
  std::vector<BannerView*> live;
  for (const auto& banner : banners_) {
    if (!banner->isDestroyed()) live.push_back(banner.get());
  }
  return live;
}

void MobileAds::OpenMediationTestSuite() {
  if (isMediationTestSuiteOpen()) return;
  MediationTestSuite::Build(scene_, OverlayRoot(), status());
}

bool MobileAds::isMediationTestSuiteOpen() const {
  // The page's presence in the scene is the only record of it being open, so closing it needs no
  // notice to this class.
  return scene_.FindObjectOfType<MediationTestSuite>() != nullptr;
}

GameObject& MobileAds::OverlayRoot() {
  if (overlayRoot_) return *overlayRoot_;
  WidgetRoot::Parts parts = WidgetRoot::CreateWithCamera(scene_, "AdsOverlay", kOverlayLayer, 1.0f);
  overlayCamera_ = parts.cameraObject->GetComponent<Camera>();
  overlayCamera_->depth = kOverlayDepth;
  auto* root = parts.rootObject->AddComponent<WidgetRoot>();
  // Makes one widget unit one screen pixel, which the banner and page layouts count on.
  root->scalingStyle = WidgetRoot::Scaling::PixelPerfect;
  root->UpdateScale();
  overlayRoot_ = parts.rootObject;
  return *overlayRoot_;
}

Camera* MobileAds::overlayCamera() const { return overlayCamera_; }

void MobileAds::OnPreUpdate(Scene&) {
  // Destroyed banners go between frames, never while one of them reports.
  std::erase_if(banners_, [](const std::unique_ptr<BannerView>& banner) { return banner->isDestroyed(); });
  if (initializing_) {
    // Cleared before the callback, so a handler that calls Initialize again gets another run on
    // the next frame.
    initializing_ = false;
    status_ = provider_->Initialize();
    // The callback is moved to a local first, so the handler can set a new pendingCompletion_
    // while it runs.
    if (auto done = std::move(pendingCompletion_)) done(*status_);
  }
  // A banner created by a handler of this frame is polled from the next frame on.
  std::size_t count = banners_.size();
  // Goes by index because a handler may create a banner and make the vector reallocate, which
  // would invalidate iterators. Banners made by the completion handler above are already within
  // count.
  for (std::size_t i = 0; i < count; ++i) banners_[i]->Poll();
}

}  // namespace engine::ads
