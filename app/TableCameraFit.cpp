#include "app/TableCameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"

namespace {

// Room around the arena's inner walls, for the walls moving out on tall screens.
constexpr float kFrameMargin = 0.3f;
// The widest aspect the table camera is shown at; wider screens get side bars.
constexpr float kWidestTableAspect = 0.75f;

float ScreenAspect() {
  return engine::Screen::height() > 0
             ? static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
             : 1.0f;
}

// The table seen straight from above, far enough that the whole arena, walls included, is
// in view on a screen of `aspect` (width / height). Taller screens only widen the view.
void Fit(engine::Camera& camera, const TableSceneOptions& table, float aspect) {
  float tanHalf = std::tan(TableCameraFit::kFieldOfView * 0.5f * engine::MathUtil::Deg2Rad);
  float shown = std::min(aspect, kWidestTableAspect);
  float halfDepth = table.arenaDepth * 0.5f + kFrameMargin;
  float halfWidth = table.arenaWidth * 0.5f + kFrameMargin;
  float distance = std::max(halfDepth / tanHalf, halfWidth / (tanHalf * shown));
  camera.transform().localPosition = {0.0f, distance, 0.0f};
  camera.transform().LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  camera.farClipPlane = distance * 2.0f;
}

}  // namespace

void TableCameraFit::Refresh() {
  float aspect = ScreenAspect();
  if (!camera || aspect == fittedAspect_) return;
  Fit(*camera, table, aspect);
  fittedAspect_ = aspect;
}

void TableCameraFit::Update() { Refresh(); }
