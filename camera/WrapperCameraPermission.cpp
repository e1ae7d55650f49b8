/*
 * Runs the camera permission request as a task. It reports success at once when the permission is
 * already held; otherwise it shows the system's request and waits, frame by frame, until an answer
 * clears the shared flag. The outcome is then read back from the system, because the answers
 * themselves only say that the waiting is over.
 */
#include "camera/WrapperCameraPermission.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/device/Permission.h"
#include "shell/Debug.h"

void WrapperCameraPermission::RequestPermission(std::function<void()> onSucceeded, std::function<void()> onFailed) {
  StartTask(CoRequestPermission(std::move(onSucceeded), std::move(onFailed)));
}

bool WrapperCameraPermission::CheckPermission() const {
  return engine::Permission::HasUserAuthorizedPermission(engine::Permission::Camera);
}

void WrapperCameraPermission::RequestPermissionSub() {
  // The answer may come after this component is gone: the callbacks hold a weak reference.
  engine::Ref<WrapperCameraPermission> self(this);
  auto answered = [self](const std::string&) {
    if (WrapperCameraPermission* wrapper = self.get()) wrapper->requestingPermission = false;
  };
  engine::Permission::RequestUserPermission(engine::Permission::Camera, {answered, answered, answered});
}

engine::Task WrapperCameraPermission::CoRequestPermission(std::function<void()> onSucceeded,
                                                          std::function<void()> onFailed) {
  if (CheckPermission()) {
    if (onSucceeded) onSucceeded();
    co_return;
  }
  // Raised before the request goes out, so an answer arriving during that call can still clear it.
  // Set afterwards, it would overwrite the answer and the loop would run into the time-out.
  requestingPermission = true;
  RequestPermissionSub();
  float elapsed = 0.0f;
  while (requestingPermission) {
    if (elapsed >= timeOut) {
      Debug::LogError(kTimeOutMessage);
      co_return;
    }
    elapsed += scene().time().deltaTime();
    co_await engine::NextFrame();
  }
  co_await engine::NextFrame();
  requestingPermission = false;
  if (CheckPermission()) {
    if (onSucceeded) onSucceeded();
  } else if (onFailed) {
    onFailed();
  }
}
