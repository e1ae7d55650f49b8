/*
 * Decides how a request is answered: a refused scheme fails at once, a cache hit is finished at
 * once, and anything else goes to Start and is advanced by later Poll calls. Callers therefore
 * have to check the state of the returned download before waiting for it.
 */
#include "engine/net/Downloader.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Scene.h"
#include "engine/net/Download.h"
#include "engine/net/DownloadCache.h"

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char expected, char actual) { return std::tolower(static_cast<unsigned char>(actual)) == expected; });
}

std::string SchemeOf(std::string_view url) {
  std::size_t colon = url.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(url.substr(0, colon));
}

}  // namespace

Downloader& Downloader::Of(Scene& scene) {
  if (Downloader* existing = scene.GetSystem<Downloader>()) return *existing;
  return scene.AddSystem(std::make_unique<Downloader>());
}

bool Downloader::IsAllowedScheme(std::string_view url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

// Version 0 bypasses the cache for both reading and storing.
std::shared_ptr<Download> Downloader::Get(std::string url) { return GetCached(std::move(url), 0); }

std::shared_ptr<Download> Downloader::GetCached(std::string url, int version) {
  auto download = std::make_shared<Download>(std::move(url), version);
  if (!IsAllowedScheme(download->url())) {
    download->Fail("Unsupported URL scheme \"" + SchemeOf(download->url()) + "\": only http and https can be downloaded");
    return download;
  }
  // A miss falls through to a normal transfer.
  if (version > 0) {
    if (auto cached = DownloadCache(ResolvedCacheFolder()).Find(download->url(), version)) {
      download->FinishFromCache(std::move(*cached));
      return download;
    }
  }
  Start(download);
  return download;
}

std::filesystem::path Downloader::ResolvedCacheFolder() const {
  return cacheFolder.empty() ? DownloadCache::DefaultFolder() : cacheFolder;
}

}  // namespace engine
