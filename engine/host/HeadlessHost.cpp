#include "engine/host/HeadlessHost.h"

#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/host/FrameLoop.h"

namespace engine {

HeadlessHost::HeadlessHost(Scene& scene, float fixedDelta)
    : scene_(scene), fixedDelta_(fixedDelta), lastFrame_(std::chrono::steady_clock::now()) {
  scene_.time().UseWallClock(fixedDelta_ <= 0.0f);
}

float HeadlessHost::NextDelta() {
  if (fixedDelta_ > 0.0f) return fixedDelta_;
  if (int rate = Application::targetFrameRate(); rate > 0) {
    std::this_thread::sleep_until(lastFrame_ + std::chrono::duration<double>(1.0 / rate));
  }
  auto now = std::chrono::steady_clock::now();
  float delta = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  return delta;
}

void HeadlessHost::Step() { FrameLoop::Step(scene_, NextDelta()); }

int HeadlessHost::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
  return frames;
}

int HeadlessHost::Run(int maxFrames) {
  int frames = 0;
  while ((maxFrames < 0 || frames < maxFrames) && !Application::IsQuitRequested()) {
    if (beforeFrame && !beforeFrame()) break;
    if (Application::IsQuitRequested()) break;
    Step();
    ++frames;
  }
  scene_.Quit();
  return frames;
}

}  // namespace engine
