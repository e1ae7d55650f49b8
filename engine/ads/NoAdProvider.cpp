/*
 * Hands out loads that fail with kNoFill on their first poll, whatever scene, ad unit or size was
 * asked for.
 */
#include "engine/ads/NoAdProvider.h"

namespace engine::ads {
namespace {

class NoFill : public AdLoad {
 public:
  State Poll() override {
    error = NoAdProvider::kNoFill;
    return State::Failed;
  }
};

}  // namespace

std::unique_ptr<AdLoad> NoAdProvider::StartLoad(Scene&, const std::string&, AdSize) { return std::make_unique<NoFill>(); }

}  // namespace engine::ads
