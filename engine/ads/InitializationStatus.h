#pragma once

#include <string>
#include <vector>

namespace engine::ads {

// What the ads layer's initialisation found: one state per mediation adapter.
struct InitializationStatus {
  enum class AdapterState { NotReady, Ready };

  struct Adapter {
    std::string name;
    AdapterState state = AdapterState::NotReady;
    std::string description;
  };

  std::vector<Adapter> adapters;
};

}  // namespace engine::ads
