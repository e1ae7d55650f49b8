#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

// The application's logging. In a debug build every line goes to the console and into the
// log copy (DebugPrint); in a release build every call returns at once.
class Debug {
 public:
  static bool IsEnable();

  static void Log(std::string_view message);
  static void Log(std::string_view message, const engine::GameObject* context);
  static void LogWarning(std::string_view message);
  static void LogWarning(std::string_view message, const engine::GameObject* context);
  static void LogError(std::string_view message);
  static void LogError(std::string_view message, const engine::GameObject* context);

  static void DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color = engine::Color::white(),
                       float duration = 0.0f, bool depthTest = true);
  static void DrawRay(engine::Vector3 start, engine::Vector3 direction, engine::Color color = engine::Color::white(),
                      float duration = 0.0f, bool depthTest = true);
  static void Break();
};
