#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class Download;
class Scene;

// Downloads over HTTP and HTTPS, advanced once per frame on the main thread (no threads of
// its own): on libcurl's multi interface on the desktop (DownloaderCurl.cpp), on the
// browser's fetch in the page (web/DownloaderFetch.cpp). Certificates and host names are checked,
// redirects stay on http and https, bodies over `maxBytes` fail. A versioned download is
// served from the cache folder when the same URL and version were downloaded before, and
// stored there when it completes.
class Downloader : public SceneSystem {
 public:
  static constexpr std::uint64_t kDefaultMaxBytes = 64ull * 1024 * 1024;

  Downloader();
  ~Downloader() override;
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  // The scene's downloader, installed on first use.
  static Downloader& Of(Scene& scene);

  // Any URL other than http:// or https:// gives a download that has already failed.
  std::shared_ptr<Download> Get(std::string url);
  // Through the cache when version > 0; a plain download otherwise.
  std::shared_ptr<Download> GetCached(std::string url, int version);

  // Advances every transfer; the scene calls it before each frame's updates.
  void Poll();
  void OnPreUpdate(Scene&) override { Poll(); }

  std::size_t activeCount() const { return active_.size(); }

  std::uint64_t maxBytes = kDefaultMaxBytes;
  // Empty: DownloadCache::DefaultFolder() at the time of the request.
  std::filesystem::path cacheFolder;
  // A certificate-authority bundle (PEM) to trust instead of the system store; empty: the system store.
  std::filesystem::path caBundle;

  // Whether `url` has a scheme downloads may use (http or https, any case).
  static bool IsAllowedScheme(std::string_view url);

 private:
  friend class Download;
  void Start(const std::shared_ptr<Download>& download);
  void Detach(Download& download);
  void Complete(Download& download, int result);
  static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* download);
  std::filesystem::path ResolvedCacheFolder() const;

  void* multi_ = nullptr;  // CURLM
  std::vector<std::shared_ptr<Download>> active_;
};

}  // namespace engine
