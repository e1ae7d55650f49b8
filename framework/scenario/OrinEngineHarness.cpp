/*
 * Sets up a scene with a scenario engine in it and advances it by hand through the headless host.
 */
#include "framework/scenario/OrinEngineHarness.h"

#include <thread>

#include "framework/files/OrinFileManager.h"
#include "framework/scenario/OrinMainEngine.h"

OrinEngineHarness::OrinEngineHarness(std::uint32_t seed, float fixedDelta)
    : scene_(seed), host_(scene_, fixedDelta), engine_(nullptr) {
  scene_.MakeCurrent();
  OrinFileManager::Init("");
  engine_ = &OrinMainEngine::Create(scene_);
}

void OrinEngineHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (frameGap_.count() > 0) std::this_thread::sleep_for(frameGap_);
    host_.Step();
  }
}

bool OrinEngineHarness::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step();
  }
  // The last step may have made the condition true, so it is tested once more; with maxFrames 0
  // this is the only test.
  return condition();
}
