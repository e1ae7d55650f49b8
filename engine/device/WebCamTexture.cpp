/*
 * Connects a named camera to a pixel buffer: Play opens and starts the stream, and each
 * GetPixels32 call polls it for a new picture.
 */
#include "engine/device/WebCamTexture.h"

#include "engine/device/CameraBackend.h"
#include "engine/device/WebCam.h"

namespace engine {

WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight)
    : deviceName_(std::move(deviceName)), requestedWidth_(requestedWidth), requestedHeight_(requestedHeight) {}

WebCamTexture::~WebCamTexture() {
  if (stream_ && playing_) stream_->Stop();
}

void WebCamTexture::Play() {
  if (playing_) return;
  // The stream survives Stop and is started again by the next Play. A failed open leaves it null,
  // so Play can retry.
  if (!stream_) {
    CameraBackend* backend = WebCam::backend();
    if (!backend) return;
    stream_ = backend->Open(deviceName_, requestedWidth_, requestedHeight_);
    if (!stream_) return;
  }
  playing_ = stream_->Start();
}

void WebCamTexture::Stop() {
  if (!playing_) return;
  stream_->Stop();
  playing_ = false;
}

const std::vector<Color32>& WebCamTexture::GetPixels32() {
  if (playing_) stream_->ReadFrame(pixels_, width_, height_);
  return pixels_;
}

}  // namespace engine
