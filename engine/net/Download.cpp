/*
 * Holds the result of one transfer, which starts as Running and ends as Done or Failed. Its
 * Downloader, a friend, moves it along.
 */
#include "engine/net/Download.h"

#include <algorithm>
#include <utility>

#include "engine/net/Downloader.h"

namespace engine {

Download::Download(std::string url, int version) : url_(std::move(url)), version_(version) {}

Download::~Download() { Close(); }

float Download::progress() const {
  if (state_ == State::Done) return 1.0f;
  if (contentLength_ <= 0) return 0.0f;
  // Capped below 1, so 1 is reported just when Done: 500 of 1000 bytes gives 0.5.
  return std::min(0.999f, static_cast<float>(body_.size()) / static_cast<float>(contentLength_));
}

// The view points into body_, so it must not outlive the download. A leading UTF-8 byte order mark
// is skipped.
std::string_view Download::text() const {
  std::string_view all(reinterpret_cast<const char*>(body_.data()), body_.size());
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (all.substr(0, byteOrderMark.size()) == byteOrderMark) all.remove_prefix(byteOrderMark.size());
  return all;
}

void Download::Close() {
  if (owner_) owner_->Detach(*this);
  // A finished download keeps its state and body.
  if (state_ == State::Running) Fail("Download closed before it ended");
}

void Download::Fail(std::string error) {
  state_ = State::Failed;
  error_ = std::move(error);
}

void Download::Finish(long responseCode) {
  responseCode_ = responseCode;
  state_ = State::Done;
}

void Download::FinishFromCache(std::vector<std::uint8_t> body) {
  body_ = std::move(body);
  fromCache_ = true;
  contentLength_ = static_cast<std::int64_t>(body_.size());
  state_ = State::Done;
}

}  // namespace engine
