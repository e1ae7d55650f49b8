/*
 * Opens a camera in a coroutine, preferring a front-facing one, and measures how much of its
 * picture has changed by comparing the brightness of each pixel with a stored reference frame. A
 * comparison runs in order: CheckReady takes the current frame, GetLastDiffPer gives the changed
 * share, and LastCheck makes that frame the new reference. Starting, stopping or clearing drops
 * the reference. When permission arrives later, the request path runs the same initialization
 * again, using isInitializing to wait for its turn and for the end.
 */
#include "camera/DiceCameraTexture.h"

#include <algorithm>
#include <cstdlib>

#include "camera/WrapperCameraPermission.h"
#include "engine/device/Permission.h"
#include "engine/device/WebCam.h"
#include "engine/device/WebCamTexture.h"
#include "shell/Debug.h"

DiceCameraTexture::DiceCameraTexture() = default;
DiceCameraTexture::~DiceCameraTexture() = default;

void DiceCameraTexture::Start() { StartInit(); }

void DiceCameraTexture::OnDestroy() { webCamTexture.reset(); }

bool DiceCameraTexture::HasPermission() const {
  if (WrapperCameraPermission* wrapper = permissionWrapper.get()) return wrapper->CheckPermission();
  return engine::Permission::HasUserAuthorizedPermission(engine::Permission::Camera);
}

void DiceCameraTexture::StartInit() { StartTask(CoInit()); }

engine::Task DiceCameraTexture::CoInit() {
  if (isInitializing) Debug::LogError(kDoubleInitMessage);
  isInitializing = true;
  Debug::Log("CoInit");
  if (!HasPermission()) {
    supported = false;
    permitted = false;
    isInit = true;
    Debug::Log("Camera is not Permitted");
    // The flag must drop on this early exit too, or PermissionSuccess would wait on it forever.
    isInitializing = false;
    co_return;
  }
  permitted = true;
  Debug::Log("Camera is Permitted");
  std::vector<engine::WebCamDevice> devices = engine::WebCam::devices();
  if (devices.empty()) {
    Debug::Log("NotSupportWebCam");
    supported = false;
  } else {
    // The first device is the fallback; with a back camera listed first and a front one second,
    // the second is opened.
    std::string name = devices.front().name;
    auto front = std::find_if(devices.begin(), devices.end(), [](const auto& device) { return device.isFrontFacing; });
    if (front != devices.end()) name = front->name;
    // There is no limit on tries: one attempt is made per frame until the camera plays, and
    // isInitializing stays set meanwhile.
    while (true) {
      webCamTexture = std::make_unique<engine::WebCamTexture>(name, width, height);
      webCamTexture->Play();
      if (webCamTexture->isPlaying()) break;
      // A camera that did not start is let go before the next try, so no device stays
      // opened (and locked) by a texture nobody uses.
      webCamTexture.reset();
      co_await engine::NextFrame();
    }
    Debug::Log("SupportWebCam");
    supported = true;
  }
  isInit = true;
  Debug::Log("InitCamera");
  // The camera may have been disabled while the loop above was waiting, so it is stopped here but
  // kept, ready for Play to start it again.
  if (!isEnableCamera) {
    Debug::Log("Disable Camera");
    if (webCamTexture) webCamTexture->Stop();
  }
  isInitializing = false;
}

void DiceCameraTexture::SetEnableCamera(bool isEnable) {
  // Stored before Play or Stop, which may return early, so that CoInit still finds the latest wish
  // when it finishes.
  isEnableCamera = isEnable;
  if (isEnable) {
    Play();
  } else {
    Stop();
  }
}

void DiceCameraTexture::Play() {
  if (!EnableUseCamera()) return;
  Debug::Log("Play Camera");
  if (webCamTexture && !webCamTexture->isPlaying()) webCamTexture->Play();
  isStop = false;
  // Without this, the first frame after a restart would be compared with one from before the
  // pause.
  hasLastBrights = false;
}

void DiceCameraTexture::Stop() {
  if (!EnableUseCamera()) return;
  Debug::Log("Stop Camera");
  if (webCamTexture) webCamTexture->Stop();
  isStop = true;
  hasLastBrights = false;
}

void DiceCameraTexture::Clear() { hasLastBrights = false; }

// Brightness is the strongest channel, not an average: (10, 200, 30) gives 200.
int DiceCameraTexture::GetBright(engine::Color32 pixel) { return std::max({pixel.r, pixel.g, pixel.b}); }

std::vector<int> DiceCameraTexture::ToBrights(std::span<const engine::Color32> pixels) {
  std::vector<int> brights(pixels.size());
  std::transform(pixels.begin(), pixels.end(), brights.begin(), GetBright);
  return brights;
}

// The first usable frame only becomes the reference and returns false; later frames of the same
// size return true. A change of size starts over with a new reference.
bool DiceCameraTexture::CheckReady() {
  if (!Check() || !webCamTexture) {
    hasLastBrights = false;
    return false;
  }
  const std::vector<engine::Color32>& pixels = webCamTexture->GetPixels32();
  if (pixels.empty()) {
    hasLastBrights = false;
    return false;
  }
  std::vector<int> brights = ToBrights(pixels);
  if (hasLastBrights && lastBrights.size() == brights.size()) {
    // The reference is left alone, so repeated calls compare against the same old frame until
    // LastCheck moves it on.
    currentBrights = std::move(brights);
    return true;
  }
  lastBrights = std::move(brights);
  hasLastBrights = true;
  return false;
}

float DiceCameraTexture::GetLastDiffPer() const {
  // Also rules out a division by zero and reading past the shorter buffer.
  if (!hasLastBrights || currentBrights.empty() || currentBrights.size() != lastBrights.size()) return 0.0f;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < currentBrights.size(); ++i) {
    // The limit itself does not count as a change: with diffBright at 10, differences of 0, 10, 11
    // and 50 give 2 of 4 pixels, so 0.5.
    if (std::abs(currentBrights[i] - lastBrights[i]) > diffBright) ++changed;
  }
  return static_cast<float>(changed) / static_cast<float>(currentBrights.size());
}

void DiceCameraTexture::LastCheck() {
  lastBrights = currentBrights;
  hasLastBrights = !lastBrights.empty();
}

void DiceCameraTexture::CameraPermissionRequestAndRestart(std::function<void()> onComplete) {
  Debug::Log("CameraPermissionRequestAndRestart");
  if (HasPermission()) {
    // A camera already initialized with permission is left running, and onComplete is not called.
    if (isInit && permitted) return;
    StartTask(PermissionSuccess(std::move(onComplete)));
    return;
  }
  Debug::Log("RequestPermission");
  std::function<void()> onSucceeded = [this, onComplete] { StartTask(PermissionSuccess(onComplete)); };
  std::function<void()> onFailed = [this] { FailedPermissionRequest(); };
  if (WrapperCameraPermission* wrapper = permissionWrapper.get()) {
    StartTask(wrapper->CoRequestPermission(std::move(onSucceeded), std::move(onFailed)));
  } else {
    Debug::LogError("DiceCameraTexture: no permission requester (WrapperCameraPermission) is set");
  }
}

// Takes the callback by value because the coroutine outlives the call that started it. An
// initialization already under way is waited out first, so two never overlap here. onComplete also
// runs when no camera was found, since CoInit clears the flag in that case too.
engine::Task DiceCameraTexture::PermissionSuccess(std::function<void()> onComplete) {
  Debug::Log("Permission Success and ReStartCamera");
  while (isInitializing) co_await engine::NextFrame();
  StartInit();
  while (isInitializing) co_await engine::NextFrame();
  if (onComplete) onComplete();
}

void DiceCameraTexture::FailedPermissionRequest() { Debug::Log("Failed Permission Request"); }
