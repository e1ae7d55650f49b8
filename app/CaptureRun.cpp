/*
 * Builds the capture scene, runs it headless until the tool is done or the frame limit is reached,
 * then looks on disk for each kind's picture. The exit code rests on those files alone: 0 when all
 * exist, 1 otherwise.
 */
#include "app/CaptureRun.h"

#include <filesystem>
#include <ostream>

#include "app/CaptureScene.h"
#include "catalog/DiceResourceData.h"
#include "engine/core/Application.h"
#include "engine/host/HeadlessHost.h"
#include "menu/DiceCapture.h"

int CaptureRun::Run(engine::Scene& scene, float fixedDelta, std::optional<int> frames, std::ostream& out,
                    std::ostream& err) {
  CaptureSceneParts parts = BuildCaptureScene(scene);
  engine::HeadlessHost host(scene, fixedDelta);
  DiceCapture* capture = parts.capture;
  host.beforeFrame = [capture] { return !capture->IsDone(); };
  // A frame count from the caller replaces the limit, whether shorter or longer.
  host.Run(frames.value_or(kMaxFrames));
  bool complete = true;
  for (int kind = 0; kind < DiceResourceData::kTypeCount; ++kind) {
    DiceResourceData entry(static_cast<DiceResourceData::TYPE>(kind), DiceResourceData::MAT_TYPE::normal,
                           DiceResourceData::COLOR::white, DiceResourceData::FONT_TYPE::none);
    std::filesystem::path picture =
        engine::Application::persistentDataPath() / "Capture" / (entry.GetIconName() + ".png");
    if (std::filesystem::exists(picture)) {
      out << "wrote " << picture.string() << "\n";
    } else {
      // A missing picture does not end the loop, so every kind still gets its line.
      err << "dice-table: the capture of " << entry.GetIconName() << " was not written to " << picture.string() << "\n";
      complete = false;
    }
  }
  return complete ? 0 : 1;
}
