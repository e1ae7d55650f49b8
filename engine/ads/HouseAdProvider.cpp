/*
 * Serves one configured picture as the ad for each load. The first load to finish reading stores
 * the decoded texture in the provider, and later loads hand out that same texture without reading
 * again. A web address is downloaded across several polls, while a file is read within a single
 * poll. The loads refer back to the provider, so it has to outlive them.
 */
#include "engine/ads/HouseAdProvider.h"

#include "engine/net/Download.h"
#include "engine/net/Downloader.h"
#include "engine/render/Texture.h"

namespace engine::ads {

// Reads the picture (from the file, or from the download once it has ended) and hands out
// the ad in the banner's size.
class HouseAdProvider::Load : public AdLoad {
 public:
  Load(HouseAdProvider& owner, Scene& scene, AdSize size) : owner_(owner), size_(size) {
    // A picture that is not an allowed address leaves download_ null, which later sends
    // ReadPicture to the file branch.
    if (!owner_.texture_ && Downloader::IsAllowedScheme(owner_.picture_)) {
      download_ = Downloader::Of(scene).GetCached(owner_.picture_, kCacheVersion);
    }
  }

  State Poll() override {
    // Checked on each poll, because another load may have filled the texture while this one was
    // still downloading.
    if (!owner_.texture_) {
      State read = ReadPicture();
      if (read != State::Loaded) return read;
    }
    // The ad takes the banner's requested size, not the picture's own, so the picture is stretched
    // to fit the slot.
    ad.width = size_.width;
    ad.height = size_.height;
    ad.picture = owner_.texture_;
    ad.clickUrl = owner_.clickUrl_;
    ad.responseInfo = "house banner " + owner_.picture_;
    return State::Loaded;
  }

 private:
  State ReadPicture() {
    if (download_) {
      if (download_->isRunning()) return State::Running;
      if (download_->isError()) return Fail("cannot fetch " + owner_.picture_ + ": " + download_->error());
      owner_.texture_ = Texture::Decode(download_->bytes());
    } else {
      std::filesystem::path file(owner_.picture_);
      if (file.is_relative()) file = owner_.folder_ / file;
      owner_.texture_ = Texture::LoadFile(file);
    }
    // Covers both branches: bytes that do not decode and a file that does not load each leave the
    // texture null.
    if (!owner_.texture_) return Fail("the house banner " + owner_.picture_ + " is no picture that can be read");
    return State::Loaded;
  }

  State Fail(std::string reason) {
    error = std::move(reason);
    return State::Failed;
  }

  HouseAdProvider& owner_;
  AdSize size_;
  std::shared_ptr<Download> download_;
};

HouseAdProvider::HouseAdProvider(std::string picture, std::string clickUrl, std::filesystem::path folder)
    : picture_(std::move(picture)), clickUrl_(std::move(clickUrl)), folder_(std::move(folder)) {}

InitializationStatus HouseAdProvider::Initialize() {
  if (picture_.empty()) {
    return {{{kAdapterName, InitializationStatus::AdapterState::NotReady, "No house banner picture is set"}}};
  }
  return {{{kAdapterName, InitializationStatus::AdapterState::Ready, "House banner " + picture_}}};
}

std::unique_ptr<AdLoad> HouseAdProvider::StartLoad(Scene& scene, const std::string&, AdSize size) {
  return std::make_unique<Load>(*this, scene, size);
}

}  // namespace engine::ads
