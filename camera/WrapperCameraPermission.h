#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

// Asks the system for the camera permission and reports the outcome through a success
// and a failure completion. The answer is polled once per frame; with no answer within
// `timeOut` seconds the request gives up with an error line and calls neither.
class WrapperCameraPermission : public engine::Component {
 public:
  static constexpr const char* kTimeOutMessage = "カメラのパーミッションリクエストがタイムアウトしました";

  float timeOut = 1.0f;

  bool RequestingPermission() const { return requestingPermission; }
  void SetRequestingPermission(bool requesting) { requestingPermission = requesting; }

  void RequestPermission(std::function<void()> onSucceeded, std::function<void()> onFailed);
  engine::Task CoRequestPermission(std::function<void()> onSucceeded, std::function<void()> onFailed);
  bool CheckPermission() const;
  // Shows the system's request; each of its answers clears RequestingPermission.
  void RequestPermissionSub();

 private:
  bool requestingPermission = false;
};
