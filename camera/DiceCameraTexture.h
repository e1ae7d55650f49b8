#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/device/Color32.h"

class WrapperCameraPermission;
namespace engine {
class WebCamTexture;
}

// The camera as a motion sensor: it opens the front camera (else the first one) at a
// requested 64 x 64, samples the picture as brightness values when asked, and reports
// the share of pixels whose brightness changed by more than `diffBright` levels since the
// reference sample. The picture is never shown. It also owns the camera's start-up, the
// permission request with a restart after a grant, and playing or stopping the picture
// for the hand-motion option.
class DiceCameraTexture : public engine::Component {
 public:
  static constexpr const char* kDoubleInitMessage = "初期化が多重に呼ばれています";

  DiceCameraTexture();
  ~DiceCameraTexture() override;

  engine::Ref<WrapperCameraPermission> permissionWrapper;
  int width = 64;
  int height = 64;
  int diffBright = 16;

  bool IsEnableCamera() const { return isEnableCamera; }
  bool IsInit() const { return isInit; }
  bool IsInitializing() const { return isInitializing; }
  bool Supported() const { return supported; }
  bool Permitted() const { return permitted; }
  bool IsStop() const { return isStop; }
  // The live picture; null until the start-up found a camera that plays.
  engine::WebCamTexture* cameraTexture() const { return webCamTexture.get(); }

  void StartInit();
  void SetEnableCamera(bool isEnable);
  void Play();
  void Stop();
  void Clear();
  bool EnableUseCamera() const { return isInit && supported && permitted; }
  bool Check() const { return isEnableCamera && EnableUseCamera() && !isStop; }

  // Samples the picture; true when a new sample and a reference of the same size exist.
  bool CheckReady();
  // Share (0 to 1) of pixels that changed between the reference and the latest sample.
  float GetLastDiffPer() const;
  // The latest sample becomes the reference.
  void LastCheck();

  static std::vector<int> ToBrights(std::span<const engine::Color32> pixels);
  // The largest of red, green and blue (alpha is ignored).
  static int GetBright(engine::Color32 pixel);

  void CameraPermissionRequestAndRestart(std::function<void()> onComplete);
  engine::Task PermissionSuccess(std::function<void()> onComplete);
  void FailedPermissionRequest();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task CoInit();
  bool HasPermission() const;

  std::unique_ptr<engine::WebCamTexture> webCamTexture;
  std::vector<int> currentBrights;
  std::vector<int> lastBrights;
  bool hasLastBrights = false;
  bool isEnableCamera = false;
  bool isInit = false;
  bool isInitializing = false;
  bool supported = false;
  bool permitted = false;
  bool isStop = false;
};
