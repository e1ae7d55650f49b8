#pragma once

#include "engine/ads/AdProvider.h"

namespace engine::ads {

// No ads at all: the initialisation reports no adapter and every load fails with "No fill"
// on the frame after it starts.
class NoAdProvider : public AdProvider {
 public:
  static constexpr const char* kNoFill = "No fill";

  std::string name() const override { return "none"; }
  InitializationStatus Initialize() override { return {}; }
  std::unique_ptr<AdLoad> StartLoad(Scene& scene, const std::string& adUnitId, AdSize size) override;
};

}  // namespace engine::ads
