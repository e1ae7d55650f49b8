/*
 * Runs each download as a curl easy handle on one shared multi handle. Start configures and
 * registers it, Poll moves the data and collects finished transfers, and Complete settles the
 * result after Detach has released the handle. While a transfer runs, active_ holds a reference to
 * its Download, because curl keeps raw pointers into that object; a caller may drop its own
 * reference meanwhile.
 */
#include "engine/net/Downloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/net/Download.h"
#include "engine/net/DownloadCache.h"

// The desktop's transfers: libcurl's multi interface, advanced by Poll.
namespace engine {

namespace {

constexpr long kMaxRedirects = 10;
constexpr const char* kAllowedProtocols = "http,https";

// The global set-up is per process, while each Downloader constructor comes through here.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

Downloader::Downloader() {
  InitCurlOnce();
  multi_ = curl_multi_init();
}

Downloader::~Downloader() {
  // Iterates over a copy because Detach erases from active_. The easy handles must leave the multi
  // handle before it is cleaned up.
  for (const std::shared_ptr<Download>& download : std::vector(active_)) Detach(*download);
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Curl calls this for each chunk during Poll. With a limit of 100 bytes and 90 held, a chunk of 20
// is refused, while one of 10 just fits. The flag lets Complete tell this abort from other write
// errors.
std::size_t Downloader::WriteBody(char* data, std::size_t size, std::size_t count, void* userData) {
  auto* download = static_cast<Download*>(userData);
  const std::size_t bytes = size * count;
  if (download->body_.size() + bytes > download->maxBytes_) {
    download->tooLarge_ = true;
    return 0;  // makes the transfer fail with a write error
  }
  download->body_.insert(download->body_.end(), data, data + bytes);
  return bytes;
}

void Downloader::Start(const std::shared_ptr<Download>& download) {
  CURL* easy = curl_easy_init();
  if (!easy) {
    download->Fail("Cannot start the download");
    return;
  }
  // The limit is copied per download, so changing maxBytes later does not affect a running
  // transfer.
  download->maxBytes_ = maxBytes;
  curl_easy_setopt(easy, CURLOPT_URL, download->url().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  // IsAllowedScheme saw only the first URL; this holds redirect targets to the same schemes.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caBundle.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "dice-table");
  // Turns down a body whose announced length is already over the limit; WriteBody covers lengths
  // that are unknown beforehand.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, download.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, download->errorBuffer_);
  // On failure handle_ is still null and active_ is untouched, so freeing the easy handle is all
  // the undoing needed.
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    download->Fail("Cannot start the download");
    return;
  }
  download->handle_ = easy;
  download->owner_ = this;
  active_.push_back(download);
}

void Downloader::Poll() {
  if (active_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  for (const std::shared_ptr<Download>& download : active_) {
    // Curl reports -1 while the length is unknown, which is also contentLength_'s own value for
    // that.
    curl_off_t length = -1;
    if (curl_easy_getinfo(static_cast<CURL*>(download->handle_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
        CURLE_OK) {
      download->contentLength_ = length;
    }
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto found = std::find_if(active_.begin(), active_.end(),
                              [easy = message->easy_handle](const auto& d) { return d->handle_ == easy; });
    if (found == active_.end()) continue;
    std::shared_ptr<Download> download = *found;  // keeps it alive through Detach
    // The result is passed by value because the message is no longer valid once Detach removes the
    // handle. Complete also shrinks active_, so `found` must not be used afterwards.
    Complete(*download, message->data.result);
  }
}

// The response code is read before Detach frees the handle. The size limit is tested first, since
// an aborted write would otherwise show as a general curl error. A transfer that curl calls
// successful can still fail here: a 404 becomes "HTTP error 404" and is not cached.
void Downloader::Complete(Download& download, int result) {
  long responseCode = 0;
  curl_easy_getinfo(static_cast<CURL*>(download.handle_), CURLINFO_RESPONSE_CODE, &responseCode);
  download.responseCode_ = responseCode;
  const bool tooLarge = download.tooLarge_ || result == CURLE_FILESIZE_EXCEEDED;
  Detach(download);
  if (tooLarge) {
    download.Fail("Download larger than the limit of " + std::to_string(download.maxBytes_) + " bytes");
  } else if (result != CURLE_OK) {
    std::string detail = download.errorBuffer_[0] ? download.errorBuffer_ : curl_easy_strerror(static_cast<CURLcode>(result));
    download.Fail("Download failed: " + detail);
  } else if (responseCode >= 400) {
    download.Fail("HTTP error " + std::to_string(responseCode));
  } else {
    download.Finish(responseCode);
    if (download.version() > 0) DownloadCache(ResolvedCacheFolder()).Store(download.url(), download.version(), download.bytes());
  }
}

// Does nothing to curl when handle_ is null. Erasing comes last because it may drop the final
// reference and destroy the download; callers that use it afterwards must hold their own.
void Downloader::Detach(Download& download) {
  if (auto* easy = static_cast<CURL*>(download.handle_)) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
  }
  download.handle_ = nullptr;
  download.owner_ = nullptr;
  std::erase_if(active_, [&download](const auto& held) { return held.get() == &download; });
}

}  // namespace engine
