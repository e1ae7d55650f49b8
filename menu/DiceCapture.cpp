/*
 * Walks the pose table in a task, building one model at a time, posing it, requesting its picture
 * and destroying it before the next.
 */
#include "menu/DiceCapture.h"

#include <string>

#include "catalog/DiceResourceData.h"
#include "catalog/DiceResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "menu/DiceCapturePoses.h"
#include "shell/Debug.h"
#include "shell/DebugCaptureCamera.h"

namespace {

using Data = DiceResourceData;

// The four-sided die stands lower and a little smaller, so its tip stays in the picture.
void PlaceFourSided(engine::Transform& model) {
  model.localPosition = {0.0f, -0.2f, 0.0f};
  model.localScale = engine::Vector3::one() * 0.95f;
}

}  // namespace

engine::Task DiceCapture::CoCapture() {
  // The index doubles as the die kind, so the table must keep the enum's order; the pose's own
  // `kind` text isn't read.
  for (std::size_t kind = 0; kind < DiceCapturePoses::kPoses.size(); ++kind) {
    const DiceCapturePoses::Pose& pose = DiceCapturePoses::kPoses[kind];
    Data entry(static_cast<Data::TYPE>(kind), Data::MAT_TYPE::normal, Data::COLOR::white, Data::FONT_TYPE::none);
    DiceResourceManager* resources = diceResourceManager.get();
    engine::GameObject* model = resources ? resources->InstacitateDiceAsMenuItem(entry) : nullptr;
    if (!model) {
      Debug::LogError("DiceCapture: no model for " + entry.GetIconName());
      // A kind without a model is skipped, and the run still ends as done.
      continue;
    }
    engine::Transform& placed = model->transform();
    placed.SetParent(&transform(), false);
    model->layer = gameObject().layer;
    placed.localPosition = engine::Vector3::zero();
    placed.localScale = engine::Vector3::one();
    placed.localRotation = engine::Quaternion::Euler(pose.x, pose.y, pose.z);
    // Comes after the defaults above, since it overwrites position and scale.
    if (entry.type == Data::TYPE::d4) PlaceFourSided(placed);
    co_await engine::NextFrame{};
    DebugCaptureCamera::Capture("Capture/" + entry.GetIconName() + ".png");
    // The model stays for another frame after the request, so it isn't destroyed before the
    // picture is taken.
    co_await engine::NextFrame{};
    scene().Destroy(model);
  }
  done_ = true;
}
