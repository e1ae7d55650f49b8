#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads/AdProvider.h"

namespace engine::ads {

// The deployment's own banner: one picture and the address a tap on it opens. The picture
// is a file (relative paths from `folder`) or an http or https address, fetched through the
// scene's downloader and kept in its cache, so it is fetched once. The picture, once read,
// serves every later load; a picture that cannot be read fails the load with the reason.
class HouseAdProvider : public AdProvider {
 public:
  static constexpr const char* kAdapterName = "house";
  static constexpr int kCacheVersion = 1;

  HouseAdProvider(std::string picture, std::string clickUrl, std::filesystem::path folder);

  std::string name() const override { return "house"; }
  InitializationStatus Initialize() override;
  std::unique_ptr<AdLoad> StartLoad(Scene& scene, const std::string& adUnitId, AdSize size) override;

  const std::string& picture() const { return picture_; }
  const std::string& clickUrl() const { return clickUrl_; }

 private:
  class Load;

  std::string picture_;
  std::string clickUrl_;
  std::filesystem::path folder_;
  std::shared_ptr<Texture> texture_;  // the picture once read
};

}  // namespace engine::ads
