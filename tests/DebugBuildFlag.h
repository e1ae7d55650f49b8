#pragma once

#include "engine/core/Application.h"

// Sets the debug-build flag for a scope and puts the build's own value back after it, so a
// test of what only debug builds log runs alike in a debug and a release build.
class DebugBuildFlag {
 public:
  explicit DebugBuildFlag(bool debug) : previous_(engine::Application::IsDebugBuild()) {
    engine::Application::SetDebugBuild(debug);
  }
  ~DebugBuildFlag() { engine::Application::SetDebugBuild(previous_); }
  DebugBuildFlag(const DebugBuildFlag&) = delete;
  DebugBuildFlag& operator=(const DebugBuildFlag&) = delete;

 private:
  bool previous_;
};
