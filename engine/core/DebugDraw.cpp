/*
 * Keeps one process-wide list of lines, each stamped with its expiry time; AddLine and Expire must
 * be given the same clock.
 */
#include "engine/core/DebugDraw.h"

namespace engine {
namespace {
std::vector<DebugDraw::Line>& Lines() {
  static std::vector<DebugDraw::Line> lines;
  return lines;
}
}  // namespace

void DebugDraw::AddLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest, double now) {
  Lines().push_back(Line{start, end, color, now + duration, depthTest});
}

void DebugDraw::Expire(double now) {
  // Strictly less: a line of duration 0 added at 5.0 survives Expire(5.0).
  std::erase_if(Lines(), [now](const Line& line) { return line.expires < now; });
}

const std::vector<DebugDraw::Line>& DebugDraw::lines() { return Lines(); }
void DebugDraw::Clear() { Lines().clear(); }

}  // namespace engine
