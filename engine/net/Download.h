#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Downloader;

// One HTTP(S) download, advanced by its Downloader once per frame. Read its state after
// each frame: running, done (body complete) or failed (error text set).
class Download {
 public:
  enum class State { Running, Done, Failed };

  Download(std::string url, int version);
  ~Download();
  Download(const Download&) = delete;
  Download& operator=(const Download&) = delete;

  const std::string& url() const { return url_; }
  // Cache version; 0 or less for a plain download.
  int version() const { return version_; }
  State state() const { return state_; }
  bool isDone() const { return state_ == State::Done; }
  bool isError() const { return state_ == State::Failed; }
  bool isRunning() const { return state_ == State::Running; }
  const std::string& error() const { return error_; }
  // Fraction of the body received: 1 when done, 0 while the length is unknown.
  float progress() const;
  std::uint64_t bytesReceived() const { return body_.size(); }
  // The announced body length, or -1.
  std::int64_t contentLength() const { return contentLength_; }
  long responseCode() const { return responseCode_; }
  bool fromCache() const { return fromCache_; }
  const std::vector<std::uint8_t>& bytes() const { return body_; }
  std::string_view text() const;

  // Stops the transfer if it is still running and releases the connection.
  void Close();

 private:
  friend class Downloader;
  void Fail(std::string error);
  void Finish(long responseCode);
  void FinishFromCache(std::vector<std::uint8_t> body);

  std::string url_;
  int version_;
  State state_ = State::Running;
  std::string error_;
  std::vector<std::uint8_t> body_;
  std::int64_t contentLength_ = -1;
  long responseCode_ = 0;
  bool fromCache_ = false;
  std::uint64_t maxBytes_ = 0;
  bool tooLarge_ = false;
  void* handle_ = nullptr;  // the transfer while it runs (a CURL easy handle)
  Downloader* owner_ = nullptr;
  char errorBuffer_[256] = {};
};

}  // namespace engine
