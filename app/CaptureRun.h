#pragma once

#include <iosfwd>
#include <optional>

namespace engine {
class Scene;
}

// Runs the icon capture tool's scene headless until its six pictures are written, and says
// for each icon where its picture went; fails when one is missing (no GL context, say).
struct CaptureRun {
  // The longest the tool may take: two frames a die, and a margin.
  static constexpr int kMaxFrames = 120;

  static int Run(engine::Scene& scene, float fixedDelta, std::optional<int> frames, std::ostream& out,
                 std::ostream& err);
};
