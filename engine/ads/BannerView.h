#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdProvider.h"
#include "engine/ads/AdSize.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
class TextureWidget;
}  // namespace engine

namespace engine::ads {

class MobileAds;

// One banner of the ads layer, made by MobileAds::CreateBanner: a full-width strip at the
// bottom (or top) edge of the screen's safe area, drawn over the app by the layer's own UI
// camera. LoadAd fetches an ad from the provider; the events report on the frames that
// follow, on the main thread. A tap on the shown ad reports a click and opens its address.
// A banner that has been destroyed loads nothing more and reports nothing more.
class BannerView {
 public:
  enum class Position { Bottom, Top };

  static constexpr const char* kObjectName = "Banner";

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const std::string& error)> OnBannerAdLoadFailed;
  std::function<void(long long valueMicros, const std::string& currencyCode)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;

  BannerView(MobileAds& ads, Scene& scene, std::string adUnitId, AdSize size, Position position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // Loads an ad with an empty request; a load still running is dropped for the new one.
  void LoadAd();
  void Destroy();

  // The shown ad's size in pixels; 0 until an ad has loaded.
  float GetHeightInPixels() const;
  float GetWidthInPixels() const;
  std::string GetResponseInfo() const;

  const std::string& adUnitId() const { return adUnitId_; }
  AdSize requestedSize() const { return size_; }
  bool isDestroyed() const { return destroyed_; }
  bool isLoading() const { return load_ != nullptr; }
  bool isShowing() const { return shown_.picture != nullptr; }
  int loadsRequested() const { return loadsRequested_; }
  // Where the shown ad sits on screen (pixels, origin lower left); empty while none shows.
  Rect screenRect() const;

  // A tap on the banner's picture.
  void Click();
  // Advances the running load; the ads layer calls it once per frame.
  void Poll();

 private:
  void Show(const AdLoad::Ad& ad);
  void PlaceWidget();

  MobileAds& ads_;
  Scene& scene_;
  std::string adUnitId_;
  AdSize size_;
  Position position_;
  std::unique_ptr<AdLoad> load_;
  AdLoad::Ad shown_;
  int loadsRequested_ = 0;
  bool destroyed_ = false;
  Ref<GameObject> widgetObject_;
  Ref<TextureWidget> widget_;
};

}  // namespace engine::ads
