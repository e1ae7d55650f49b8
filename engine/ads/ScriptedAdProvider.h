#pragma once

#include "engine/ads/AdProvider.h"

namespace engine::ads {

// For tests: the first `failures` loads fail, every later one loads an ad of `loadedSize`
// (whatever size was asked for, so a test can hand out odd or empty sizes). Each load ends
// on the frame after it starts.
class ScriptedAdProvider : public AdProvider {
 public:
  static constexpr const char* kAdapterName = "scripted";
  static constexpr const char* kFailure = "Scripted failure";

  ScriptedAdProvider(int failures, AdSize loadedSize) : failuresLeft_(failures), loadedSize_(loadedSize) {}

  std::string name() const override { return "scripted"; }
  InitializationStatus Initialize() override;
  std::unique_ptr<AdLoad> StartLoad(Scene& scene, const std::string& adUnitId, AdSize size) override;

  int loadsStarted() const { return loadsStarted_; }
  const std::string& lastAdUnitId() const { return lastAdUnitId_; }

 private:
  int failuresLeft_;
  AdSize loadedSize_;
  int loadsStarted_ = 0;
  std::string lastAdUnitId_;
};

}  // namespace engine::ads
