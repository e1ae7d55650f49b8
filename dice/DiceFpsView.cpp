#include "dice/DiceFpsView.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/LabelWidget.h"
#include "menu/DiceMenu.h"

namespace {

// Frames over a measured interval come out a hair above a whole rate (60 frames in
// 0.99999 s); rounding up must not turn that into the next number.
constexpr float kRoundingSlack = 1e-3f;

}  // namespace

void DiceFpsView::UpdateFPS(float now) {
  ++frame;
  float elapsed = now - oldTime;
  if (elapsed < INTERVAL) return;
  frameRate = static_cast<float>(frame) / elapsed;
  oldTime = now;
  frame = 0;
}

std::string DiceFpsView::FormatRate(float rate) {
  return "fps:" + std::to_string(static_cast<int>(std::ceil(rate - kRoundingSlack)));
}

void DiceFpsView::Update() {
  UpdateFPS(scene().time().realTimeSinceStart());
  if (!label) return;
  label->SetText(menu && menu->IsFpsEnable() ? FormatRate(frameRate) : "");
}
