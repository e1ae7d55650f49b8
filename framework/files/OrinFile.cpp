/*
 * Loads the content of one path, either from the engine's resources or through a download, and
 * turns it into the form its file type asks for. CoLoadAsync resets the state flags and picks the
 * route: LoadResource finishes within the call, while CoLoadWhole and CoLoadStream may wait over
 * many frames in CoWaitForDownload. That wait reports no result, so its callers read the outcome
 * from the download itself. Success raises isLoadEnd, failure goes through MarkFailure, and
 * isLoading falls last.
 */
#include "framework/files/OrinFile.h"

#include <charconv>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/net/Download.h"
#include "engine/net/Downloader.h"
#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SoundDecoder.h"
#include "engine/resources/TextAsset.h"
#include "framework/files/OrinFileManager.h"
#include "shell/Debug.h"

namespace {

std::string FormatProgress(float progress) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, progress);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Pixels, not bytes: a 256 by 128 image counts 32768. This is the value kept in memSize.
int PixelCount(const engine::Image& image) { return image.width() * image.height(); }

}  // namespace

// A path without a colon, such as "ui/icon.png", names a resource; one with a scheme or drive is
// downloaded. The test reads the member path, as fullPath has been moved from, so path must be
// declared before isResources.
OrinFile::OrinFile(FILE_TYPE type, std::string fullPath, int fileVersion)
    : path(std::move(fullPath)),
      version(fileVersion),
      fileType(type),
      isResources(path.find(':') == std::string::npos) {}

bool OrinFile::IsStreamingType() const {
  return loadTye == LOAD_TYPE::STREMAING && (fileType == FILE_TYPE::SOUND || fileType == FILE_TYPE::MOVIE);
}

void OrinFile::UnloadAsset() {
  texture.reset();
  memSize = 0;
}

std::string OrinFile::ToResourceName(std::string_view filePath) {
  const std::size_t nameStart = filePath.rfind('/') == std::string_view::npos ? 0 : filePath.rfind('/') + 1;
  const std::size_t dot = filePath.rfind('.');
  // A dot before the last slash belongs to a folder: "ui.v2/icon" has no extension and gives an
  // empty name, which LoadResource treats as a failure.
  if (dot == std::string_view::npos || dot < nameStart) return {};
  const std::string extension(filePath.substr(dot));
  std::string name(filePath);
  // Erases each occurrence of the extension, so "ui/icon.png" becomes "ui/icon" and "a.png/b.png"
  // becomes "a/b".
  for (std::size_t at = name.find(extension); at != std::string::npos; at = name.find(extension, at)) {
    name.erase(at, extension.size());
  }
  return name;
}

engine::Task OrinFile::CoLoadAsync(OrinFileManager& parent, LOAD_TYPE loadType) {
  loadTye = loadType;
  isLoadError = false;
  isLoading = true;
  isLoadEnd = false;
  if (isResources) {
    LoadResource();
  } else {
    Debug::Log("Load Start :" + path);
    engine::Downloader& downloader = engine::Downloader::Of(parent.scene());
    // Only a version of 1 or more goes through the cached request.
    std::shared_ptr<engine::Download> download =
        version <= 0 ? downloader.Get(path) : downloader.GetCached(path, version);
    if (IsStreamingType()) {
      co_await CoLoadStream(parent, download);
    } else {
      // A reference is enough here, as this coroutine holds the shared pointer until the load is
      // over; the stream route takes its own share because it keeps the download.
      co_await CoLoadWhole(parent, *download);
    }
  }
  // Lowered after the result flags are set, so whoever sees it fall can read isLoadEnd and
  // isLoadError at once.
  isLoading = false;
}

engine::Task OrinFile::CoLoadWhole(OrinFileManager& parent, engine::Download& download) {
  co_await CoWaitForDownload(parent, download, false);
  if (download.isError()) {
    Debug::LogError(download.error() + " :" + path);
    MarkFailure();
  } else if (download.isDone()) {
    Debug::Log("DownLoad End :" + path);
    TakeDownloadedContent(download);
  } else {
    Debug::LogError("DownLoad TimeOut :" + path);
    MarkFailure();
  }
  // Reached on all three outcomes, after the content is taken. A download that timed out is still
  // running at this point.
  download.Close();
}

// A streamed sound is ready to play once its data are complete; a streamed movie obtains
// nothing. The download stays open as the stream's source.
engine::Task OrinFile::CoLoadStream(OrinFileManager& parent, std::shared_ptr<engine::Download> download) {
  if (fileType == FILE_TYPE::SOUND) {
    co_await CoWaitForDownload(parent, *download, true);
    if (!download->isDone()) {
      Debug::LogError((download->isError() ? download->error() + " :" : std::string("DownLoad TimeOut :")) + path);
      download->Close();
      MarkFailure();
      co_return;
    }
    std::string reason;
    sound = engine::SoundDecoder::Decode(ToResourceName(path), download->bytes(), &reason);
    if (!sound) {
      MarkFailure(reason);
      co_return;
    }
  }
  // A movie gets here without any wait, so its isLoadEnd can be set while the download is still
  // running.
  Debug::Log("DownLoad End :" + path);
  streamSource = std::move(download);
  isLoadEnd = true;
}

// Waits until the download ends or makes no progress for the manager's time-out, logging
// the progress on every frame without progress (or on every frame, when asked).
engine::Task OrinFile::CoWaitForDownload(OrinFileManager& parent, engine::Download& download, bool logEveryFrame) {
  const float timeOut = parent.downloadTimeOut;
  float elapsed = 0.0f;
  std::uint64_t lastProgress = 0;
  while (download.isRunning()) {
    const bool progressed = download.bytesReceived() != lastProgress;
    if (!progressed || logEveryFrame) Debug::Log(path + " : " + FormatProgress(download.progress()));
    if (progressed) {
      elapsed = 0.0f;
      lastProgress = download.bytesReceived();
    } else {
      elapsed += parent.scene().time().deltaTime();
      // The time-out measures silence, not total time: with a limit of 10 seconds, bytes arriving
      // after 9 set elapsed back to 0. Returning here leaves the download neither done nor failed,
      // which is how the callers recognise a time-out.
      if (elapsed >= timeOut) co_return;
    }
    // Gives the frame back; the byte count is compared once per frame.
    co_await engine::NextFrame();
  }
}

void OrinFile::TakeDownloadedContent(const engine::Download& download) {
  switch (fileType) {
    case FILE_TYPE::TEXT:
      text = std::string(download.text());
      break;
    case FILE_TYPE::BYTES:
      bytes = download.bytes();
      break;
    case FILE_TYPE::TEXTURE: {
      std::string reason;
      texture = engine::Image::Decode(download.bytes(), &reason);
      // Leaves before isLoadEnd is raised at the end, so a failed decode does not count as loaded.
      if (!texture) return MarkFailure(reason);
      memSize = PixelCount(*texture);
      break;
    }
    case FILE_TYPE::SOUND: {
      std::string reason;
      sound = engine::SoundDecoder::Decode(ToResourceName(path), download.bytes(), &reason);
      if (!sound) return MarkFailure(reason);
      break;
    }
    case FILE_TYPE::MOVIE:
      break;
    case FILE_TYPE::CSV:
      csv = std::make_shared<OrinCsvData>(download.text());
      break;
  }
  isLoadEnd = true;
}

void OrinFile::LoadResource() {
  const std::string name = ToResourceName(path);
  // Without an extension there is no resource name to look up, and the load fails with no log
  // line.
  if (name.empty()) return MarkFailure();
  Debug::Log("Load Start :" + name);
  switch (fileType) {
    case FILE_TYPE::TEXT:
    case FILE_TYPE::BYTES:
    case FILE_TYPE::CSV:
      textResource = engine::Resources::Load<engine::TextAsset>(name);
      if (!textResource) return MarkFailure();
      if (fileType == FILE_TYPE::TEXT) text = std::string(textResource->text());
      if (fileType == FILE_TYPE::BYTES) bytes = textResource->bytes();
      if (fileType == FILE_TYPE::CSV) csv = std::make_shared<OrinCsvData>(textResource->text());
      break;
    case FILE_TYPE::TEXTURE:
      texture = engine::Resources::Load<engine::Image>(name);
      if (!texture) return MarkFailure();
      memSize = PixelCount(*texture);
      break;
    case FILE_TYPE::SOUND:
      sound = engine::Resources::Load<engine::AudioClip>(name);
      break;
    case FILE_TYPE::MOVIE:
      break;
  }
  isLoadEnd = true;
}

void OrinFile::MarkFailure() {
  // Keeps the two result flags from both being set; isLoading is left for CoLoadAsync to lower.
  isLoadEnd = false;
  isLoadError = true;
}

void OrinFile::MarkFailure(std::string_view error) {
  Debug::LogError(std::string(error) + " :" + path);
  MarkFailure();
}
