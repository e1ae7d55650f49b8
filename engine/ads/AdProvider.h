#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdSize.h"
#include "engine/ads/InitializationStatus.h"

namespace engine {
class Scene;
class Texture;
}  // namespace engine

namespace engine::ads {

// One ad being fetched. The ads layer polls it once per frame until it has loaded or failed.
class AdLoad {
 public:
  enum class State { Running, Loaded, Failed };

  // What a loaded ad shows and where a tap on it leads.
  struct Ad {
    int width = 0;
    int height = 0;
    std::shared_ptr<Texture> picture;
    std::string clickUrl;
    std::string responseInfo;
  };

  virtual ~AdLoad() = default;
  virtual State Poll() = 0;

  Ad ad;              // once Loaded
  std::string error;  // once Failed
};

// Where ads come from: the network (house, none or scripted here) behind the ads layer.
class AdProvider {
 public:
  virtual ~AdProvider() = default;

  virtual std::string name() const = 0;
  // The adapters the initialisation reports, with their states.
  virtual InitializationStatus Initialize() = 0;
  // Starts fetching an ad for a banner of `size`; the load reports on later polls.
  virtual std::unique_ptr<AdLoad> StartLoad(Scene& scene, const std::string& adUnitId, AdSize size) = 0;
};

}  // namespace engine::ads
