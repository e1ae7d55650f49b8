#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ads/AdProvider.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InitializationStatus.h"
#include "engine/core/SceneSystem.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ads {

// The ads layer of a scene, as a mobile ads SDK offers it: initialisation with a state per
// adapter (completed on the next frame, as the SDK completes it asynchronously), banners,
// and the mediation test page. Everything runs on the main thread before each frame's
// updates. Its banners and page are drawn by a UI camera of its own, in screen pixels, in
// front of the app's cameras, as a platform's own views cover the app.
class MobileAds : public SceneSystem {
 public:
  static constexpr int kOverlayLayer = 29;
  static constexpr float kOverlayDepth = 100.0f;

  // The provider the layer serves from (the default is NoAdProvider); a scene's layer takes
  // the one set when it is installed.
  static void UseProvider(std::shared_ptr<AdProvider> provider);
  static std::shared_ptr<AdProvider> CurrentProvider();

  // The scene's ads layer, installed on first use.
  static MobileAds& Of(Scene& scene);
  explicit MobileAds(Scene& scene);
  ~MobileAds() override;

  void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  bool isInitialized() const { return status_.has_value(); }
  // The initialisation's result; empty before it completes.
  const InitializationStatus& status() const;

  BannerView& CreateBanner(std::string adUnitId, AdSize size, BannerView::Position position);
  // Banners not destroyed, oldest first.
  std::vector<BannerView*> banners() const;
  int bannersCreated() const { return bannersCreated_; }

  // Shows the page that lists the adapters and their states (closed by its button).
  void OpenMediationTestSuite();
  bool isMediationTestSuiteOpen() const;

  AdProvider& provider() const { return *provider_; }
  // The root of the layer's views (pixels, origin at the screen's centre) and its camera.
  GameObject& OverlayRoot();
  Camera* overlayCamera() const;

  void OnPreUpdate(Scene& scene) override;

 private:
  Scene& scene_;
  std::shared_ptr<AdProvider> provider_;
  std::optional<InitializationStatus> status_;
  std::function<void(const InitializationStatus&)> pendingCompletion_;
  bool initializing_ = false;
  std::vector<std::unique_ptr<BannerView>> banners_;
  int bannersCreated_ = 0;
  GameObject* overlayRoot_ = nullptr;
  Camera* overlayCamera_ = nullptr;
};

}  // namespace engine::ads
