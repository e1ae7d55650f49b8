#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

// Keeps the copy of every logged line and a frame-rate and memory meter for the debug
// overlay. One per run, created on first use as the scene object "DebugPrint".
class DebugPrint : public engine::Component {
 public:
  static constexpr float INTERVAL = 1.0f;

  // The instance, created first in the current scene if there is none (null without a scene).
  static DebugPrint* GetInstance();

  static void Log(std::string_view message);
  static void LogError(std::string_view message);
  static void LogWarning(std::string_view message);
  static const std::vector<std::string>& GetLogList();
  static std::string GetLogString();
  std::string GetDebugString() const;

  // The meter's step, given the real time since start; Update calls it every frame.
  void CountFrame(float realTime);
  void RefreshMemory();

  float oldTime = 0.0f;
  int frame = 0;
  float frameRate = 0.0f;
  float memSizeSystem = 0.0f;
  float memSizeGraphic = 0.0f;
  float memSizeGC = 0.0f;
  float memSizeUsedHeap = 0.0f;
  float memSizeManagedHeap = 0.0f;
  float memSizeManagedUsedHeap = 0.0f;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::vector<std::string>& logList();
};
