#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Capture.h"

// The capture request of the debug tools: raising `isCapture` asks for the next frame drawn
// to be written as PNG to `filePath` (under the data folder; empty: the next numbered file in
// its Capture folder). The renderer serves the request and clears it. When the component
// starts it asks for one numbered picture.
class DebugCaptureCamera : public engine::Component {
 public:
  static inline bool& isCapture = engine::Capture::frameRequest().isCapture;
  static inline std::string& filePath = engine::Capture::frameRequest().filePath;

  static void Capture(const std::string& path) {
    filePath = path;
    isCapture = true;
  }

 protected:
  void Start() override { Capture(""); }
};
