/*
 * Plays back a fixed sequence of ad results. StartLoad settles each outcome, and the load reports
 * it on its first poll.
 */
#include "engine/ads/ScriptedAdProvider.h"

#include "engine/render/Texture.h"

namespace engine::ads {
namespace {

class ScriptedLoad : public AdLoad {
 public:
  ScriptedLoad(bool fails, AdSize size) : fails_(fails), size_(size) {}

  State Poll() override {
    if (fails_) {
      error = ScriptedAdProvider::kFailure;
      return State::Failed;
    }
    ad.width = size_.width;
    ad.height = size_.height;
    // Even a size of 0 by 0 comes with a picture, so the banner counts as showing while its widget
    // stays hidden.
    ad.picture = std::make_shared<Texture>(1, 1, Color{0.9f, 0.6f, 0.1f, 1.0f});
    ad.responseInfo = "scripted ad " + std::to_string(size_.width) + "x" + std::to_string(size_.height);
    return State::Loaded;
  }

 private:
  bool fails_;
  AdSize size_;
};

}  // namespace

InitializationStatus ScriptedAdProvider::Initialize() {
  return {{{kAdapterName, InitializationStatus::AdapterState::Ready, "Loads after scripted failures"}}};
}

std::unique_ptr<AdLoad> ScriptedAdProvider::StartLoad(Scene&, const std::string& adUnitId, AdSize) {
  ++loadsStarted_;
  lastAdUnitId_ = adUnitId;
  bool fails = failuresLeft_ > 0;
  // Spent at the start, not at the poll: with 2 failures set, loads one and two fail and the third
  // succeeds, and a load dropped before its poll still uses one up.
  if (fails) --failuresLeft_;
  return std::make_unique<ScriptedLoad>(fails, loadedSize_);
}

}  // namespace engine::ads
