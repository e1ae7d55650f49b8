#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

// The shell's part of the state dump, in the dump's pixels (origin top left):
// `banner` (enabled, initialized, loaded, the kept ad size, loads asked and retries among
// them, the shown banner's rectangle or null), `safeArea` (x, y, width, height) and
// `debug` (the overlay's page).
struct ShellDump {
  static nlohmann::json Banner(engine::Scene& scene);
  static nlohmann::json SafeArea();
  static nlohmann::json DebugOverlay(engine::Scene& scene);
};
