/*
 * Runs the web build's downloads through Emscripten's fetch. Start opens a GET and puts the
 * Download into active_, and the browser's callbacks just write an Ending into the fetch's
 * userData. Poll has to be called repeatedly, since it notices the ending and calls Complete,
 * which copies the body, closes the fetch through Detach and then finishes or fails the Download.
 * While a Download is in active_, its handle_ is the open fetch and its owner_ is this Downloader.
 */
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/net/Download.h"
#include "engine/net/DownloadCache.h"
#include "engine/net/Downloader.h"

// The page's transfers: the browser's fetch, which checks certificates and follows
// redirects itself. Its callbacks run between frames and only mark the transfer ended;
// Poll hands the results over on the main loop, as the desktop's transfers do.
namespace engine {
namespace {

enum class Ending : unsigned short { Running, Succeeded, Failed };

// The fetch's own user field holds where the transfer stands; readyState is the browser's.
void MarkEnded(emscripten_fetch_t* fetch, Ending ending) {
  fetch->userData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(ending));
}

Ending EndingOf(const emscripten_fetch_t* fetch) {
  return static_cast<Ending>(reinterpret_cast<std::uintptr_t>(fetch->userData));
}

}  // namespace

Downloader::Downloader() = default;

Downloader::~Downloader() {
  // Detach erases from active_, so the loop walks a copy.
  for (const std::shared_ptr<Download>& download : std::vector(active_)) Detach(*download);
}

std::size_t Downloader::WriteBody(char* data, std::size_t size, std::size_t count, void* userData) {
  auto* download = static_cast<Download*>(userData);
  const std::size_t bytes = size * count;
  // The limit is inclusive and a block is taken whole or not at all: with maxBytes_ 100 and 60
  // bytes held, 40 more fit, while 41 are refused.
  if (download->body_.size() + bytes > download->maxBytes_) {
    download->tooLarge_ = true;
    return 0;
  }
  download->body_.insert(download->body_.end(), data, data + bytes);
  return bytes;
}

void Downloader::Start(const std::shared_ptr<Download>& download) {
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.onsuccess = [](emscripten_fetch_t* fetch) { MarkEnded(fetch, Ending::Succeeded); };
  attributes.onerror = [](emscripten_fetch_t* fetch) { MarkEnded(fetch, Ending::Failed); };
  attributes.userData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(Ending::Running));
  emscripten_fetch_t* fetch = emscripten_fetch(&attributes, download->url().c_str());
  if (fetch == nullptr) {
    download->Fail("Cannot start the download");
    return;
  }
  download->maxBytes_ = maxBytes;
  download->handle_ = fetch;
  download->owner_ = this;
  active_.push_back(download);
}

void Downloader::Poll() {
  // Complete erases from active_, and that entry may be the last owner of the Download. The copy
  // keeps both the iteration and the object valid until Complete has returned.
  for (const std::shared_ptr<Download>& download : std::vector(active_)) {
    auto* fetch = static_cast<emscripten_fetch_t*>(download->handle_);
    if (fetch->totalBytes > 0) download->contentLength_ = static_cast<std::int64_t>(fetch->totalBytes);
    if (EndingOf(fetch) != Ending::Running) Complete(*download, EndingOf(fetch) == Ending::Succeeded ? 0 : 1);
  }
}

void Downloader::Complete(Download& download, int result) {
  auto* fetch = static_cast<emscripten_fetch_t*>(download.handle_);
  download.responseCode_ = fetch->status;
  if (result == 0 && fetch->data != nullptr) {
    WriteBody(const_cast<char*>(fetch->data), 1, static_cast<std::size_t>(fetch->numBytes), &download);
  }
  // Copied before Detach, because closing the fetch frees the text with it.
  std::string statusText = fetch->statusText;
  Detach(download);
  // The order of these tests picks the message: an oversized body may come with status 200, and a
  // 404 also arrives as a failed fetch but should be named by its code.
  if (download.tooLarge_) {
    download.Fail("Download larger than the limit of " + std::to_string(download.maxBytes_) + " bytes");
  } else if (download.responseCode_ >= 400) {
    download.Fail("HTTP error " + std::to_string(download.responseCode_));
  } else if (result != 0 || download.responseCode_ == 0) {
    download.Fail("Download failed: " + (statusText.empty() ? std::string("the browser refused the request") : statusText));
  } else {
    download.Finish(download.responseCode_);
    if (download.version() > 0) DownloadCache(ResolvedCacheFolder()).Store(download.url(), download.version(), download.bytes());
  }
}

void Downloader::Detach(Download& download) {
  if (auto* fetch = static_cast<emscripten_fetch_t*>(download.handle_)) emscripten_fetch_close(fetch);
  download.handle_ = nullptr;
  download.owner_ = nullptr;
  std::erase_if(active_, [&download](const auto& held) { return held.get() == &download; });
}

}  // namespace engine
