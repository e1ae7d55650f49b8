/*
 * Drives a scene with no window by passing the clock's delta to the shared frame loop.
 */
#include "engine/host/HeadlessHost.h"

#include "engine/core/Scene.h"
#include "engine/host/FrameLoop.h"

namespace engine {

HeadlessHost::HeadlessHost(Scene& scene, float fixedDelta) : scene_(scene), clock_(fixedDelta) {
  scene_.time().UseWallClock(!clock_.isFixed());
}

void HeadlessHost::Step() { FrameLoop::Step(scene_, clock_.NextDelta()); }

// Unlike Run, this ignores beforeFrame and quit requests and runs no quit callbacks.
int HeadlessHost::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
  return frames;
}

int HeadlessHost::Run(int maxFrames) {
  return FrameLoop::Run(scene_, beforeFrame, [this] { Step(); }, maxFrames);
}

}  // namespace engine
