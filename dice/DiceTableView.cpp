/*
 * Sizes the arena from the dice count and the window's shape, then sets a downward camera so the
 * floor fits that window. FitToDice resizes at once, while LateUpdate checks each frame for added
 * dice, a turned window or a changed view. Both compare against the fitted values left by the last
 * fit, so whatever resizes the arena or moves the camera must keep those in step. In the floor's
 * rectangles, y stands for world z.
 */
#include "dice/DiceTableView.h"

#include <algorithm>
#include <cmath>

#include "catalog/DiceData.h"
#include "dice/DiceArena.h"
#include "dice/DiceMain.h"
#include "dice/Die.h"
#include "dice/ui/DiceScreenBands.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Easing.h"

namespace {

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kTolerance = 1e-4f;
  return std::abs(a.x - b.x) < kTolerance && std::abs(a.y - b.y) < kTolerance &&
         std::abs(a.width - b.width) < kTolerance && std::abs(a.height - b.height) < kTolerance;
}

}  // namespace

engine::Rect DiceTableView::FloorWindow() const {
  if (cameraManager && uiCamera) return bands.FloorWindow(*cameraManager, *uiCamera);
  engine::Vector2 screen = engine::Camera::targetSize();
  return {0.0f, 0.0f, screen.x, screen.y};
}

float DiceTableView::RimPixels() const {
  engine::Vector2 screen = engine::Camera::targetSize();
  return rimShare * std::min(screen.x, screen.y);
}

// Shape of the window without its rim. Both sides are held to at least one pixel, so the ratio
// stays positive and finite however little room the bands leave.
float DiceTableView::WindowAspect() const {
  engine::Rect window = FloorWindow();
  float rim = RimPixels();
  return std::max(window.width - 2.0f * rim, 1.0f) / std::max(window.height - 2.0f * rim, 1.0f);
}

// Splits the area so that width / height equals the aspect, then raises short sides to the
// minimum. With the defaults, 6 dice at aspect 0.5 need 8.4, raised to 12.5, which gives 2.5 x 5
// and ends as 2.6 x 5.
engine::Vector2 DiceTableView::ArenaSizeFor(int count, float aspect) const {
  float area = std::max(minArea, static_cast<float>(std::max(count, 0)) * areaPerDie);
  aspect = std::max(aspect, 1e-3f);
  return {std::max(std::sqrt(area * aspect), minSide), std::max(std::sqrt(area / aspect), minSide)};
}

void DiceTableView::FitToDice(int count) {
  if (!arena) return;
  engine::Vector2 target = ArenaSizeFor(count, WindowAspect());
  engine::Rect inner = arena->Inner();
  if (std::abs(target.x - inner.width) > 1e-3f || std::abs(target.y - inner.height) > 1e-3f) {
    arena->SetSize(target.x, target.y);
    BringDiceInside();
  }
  // The count is stored even when it is lower than before, so LateUpdate measures later additions
  // from this fit.
  fittedCount_ = count;
  fittedAspect_ = WindowAspect();
  FitCamera();
}

void DiceTableView::BringDiceInside() const {
  if (!main || !arena) return;
  engine::Rect inner = arena->Inner();
  // Capped at half of each side, because std::clamp needs its lower bound not above its upper. On
  // a floor 0.8 wide the margin becomes 0.4 and both bounds meet at the centre.
  float margin = std::min({dieRadius, inner.width * 0.5f, inner.height * 0.5f});
  for (const auto& data : main->CurrentDice().DiceList()) {
    Die* die = data->GetDie();
    if (!die) continue;
    engine::Transform& transform = die->transform();
    engine::Vector3 p = transform.position();
    engine::Vector3 inside(std::clamp(p.x, inner.xMin() + margin, inner.xMax() - margin), p.y,
                           std::clamp(p.z, inner.yMin() + margin, inner.yMax() - margin));
    if (inside.x != p.x || inside.z != p.z) transform.SetPosition(inside);
  }
}

void DiceTableView::FitCamera() {
  // A direct fit ends a running ease, which would otherwise pull the camera back to its old path.
  easing_ = false;
  if (!camera3D || !arena) return;
  engine::Rect window = FloorWindow();
  engine::Rect inner = arena->Inner();
  engine::Rect view = camera3D->pixelRect();
  if (inner.width <= 0.0f || inner.height <= 0.0f || view.height <= 0.0f) return;
  float rim = RimPixels();
  // The tighter direction decides the scale, so the whole floor fits even where its shape differs
  // from the window's.
  float pixelsPerUnit = std::min(std::max(window.width - 2.0f * rim, 1.0f) / inner.width,
                                 std::max(window.height - 2.0f * rim, 1.0f) / inner.height);
  // Distance at which one world unit covers one pixel. A view 960 pixels high at 60 degrees gives
  // about 831, so 100 pixels per unit puts the camera about 8.3 above the floor.
  float focal = view.height * 0.5f / std::tan(camera3D->fieldOfView * 0.5f * engine::MathUtil::Deg2Rad);
  float height = focal / pixelsPerUnit;
  engine::Vector3 centre(inner.center().x, 0.0f, inner.center().y);
  engine::Transform& transform = camera3D->transform();
  transform.SetPosition(centre + engine::Vector3(0.0f, height, 0.0f));
  transform.LookAt(centre, engine::Vector3(0.0f, 0.0f, 1.0f));
  // Looking straight down, a sideways move slides the whole floor on screen: move so the
  // floor's centre lands on the window's centre.
  engine::Vector2 target = window.center();
  // The camera must already be in place and turned here. Its height serves as the depth, which
  // puts the point on the floor plane.
  engine::Vector3 under = camera3D->ScreenToWorldPoint(engine::Vector3(target.x, target.y, height));
  engine::Vector3 shift(centre.x - under.x, 0.0f, centre.z - under.z);
  transform.SetPosition(transform.position() + shift);
  camera3D->farClipPlane = height * 2.0f;
  fittedWindow_ = window;
  fittedInner_ = inner;
  fittedFov_ = camera3D->fieldOfView;
}

void DiceTableView::LateUpdate() {
  if (!arena) return;
  int count = main ? static_cast<int>(main->CurrentDice().DiceList().size()) : fittedCount_;
  // Growth leaves the fitted aspect alone, so a turn of the screen during a roll is still noticed
  // once the dice rest. The changed floor is picked up by the comparison below, which refits the
  // camera.
  if (count > fittedCount_) {
    // Dice were added: grow, never shrink, so every die stays inside.
    engine::Vector2 target = ArenaSizeFor(count, WindowAspect());
    engine::Rect inner = arena->Inner();
    if (target.x > inner.width + 1e-3f || target.y > inner.height + 1e-3f) {
      arena->SetSize(std::max(target.x, inner.width), std::max(target.y, inner.height));
    }
    fittedCount_ = count;
  }
  bool resting = !main || (main->IsDiceAtRest() && !main->isAddingDice);
  if (resting && WindowTurned()) {
    RefitAroundDice(count);
    return;
  }
  bool moved = !SameRect(FloorWindow(), fittedWindow_) || !SameRect(arena->Inner(), fittedInner_) ||
               (camera3D && camera3D->fieldOfView != fittedFov_);
  if (moved) {
    FitCamera();
  } else if (easing_) {
    StepEase();
  }
}

bool DiceTableView::WindowTurned() const {
  constexpr float kTolerance = 0.01f;  // a band a few pixels taller is no turn
  // Relative to the fitted aspect: from 0.56, a change above 0.0056 counts. The aspect starts at
  // 0, so the first check before any fit also reports a turn.
  return std::abs(WindowAspect() - fittedAspect_) > kTolerance * fittedAspect_;
}

void DiceTableView::RefitAroundDice(int count) {
  float aspect = WindowAspect();
  engine::Vector2 target = ArenaSizeFor(count, aspect);
  // Must be read before the resize, since it skips dice outside the floor as it stands now.
  engine::Vector2 reach = DiceReach();
  // Reach runs from the centre, so it is doubled to compare with a full side. A reach of 2.5 on a
  // side of 4 gives 1.25, applied to both sides to keep the shape.
  float grow = std::max({1.0f, 2.0f * reach.x / target.x, 2.0f * reach.y / target.y});
  arena->SetSize(target.x * grow, target.y * grow);
  fittedCount_ = count;
  fittedAspect_ = aspect;
  EaseCameraToFit();
}

// A die beyond the walls (flung out, about to be put back) does not count.
engine::Vector2 DiceTableView::DiceReach() const {
  engine::Vector2 reach;
  if (!main) return reach;
  engine::Rect inner = arena->Inner();
  engine::Vector2 centre = inner.center();
  for (const auto& data : main->CurrentDice().DiceList()) {
    const Die* die = data->GetDie();
    if (!die) continue;
    engine::Vector3 p = die->transform().position();
    if (!inner.Contains({p.x, p.z})) continue;
    reach.x = std::max(reach.x, std::abs(p.x - centre.x) + dieRadius);
    reach.y = std::max(reach.y, std::abs(p.z - centre.y) + dieRadius);
  }
  return reach;
}

void DiceTableView::EaseCameraToFit() {
  if (!camera3D) return;
  engine::Vector3 from = camera3D->transform().position();
  // Jumps to the final place to learn the goal and record the fitted values; the camera then
  // returns to its start. The ease is set up afterwards because this call clears it.
  FitCamera();
  easeFrom_ = from;
  easeTo_ = camera3D->transform().position();
  easeElapsed_ = 0.0f;
  easing_ = turnEaseTime > 0.0f;
  if (!easing_) return;
  // Seen from higher up on the way, the floor must not fall beyond the far plane.
  camera3D->farClipPlane = std::max(camera3D->farClipPlane, 2.0f * from.y);
  camera3D->transform().SetPosition(from);
}

void DiceTableView::StepEase() {
  easeElapsed_ += scene().time().deltaTime();
  // Capped at 1, so a long frame ends exactly on the goal instead of overshooting.
  float t = std::min(easeElapsed_ / turnEaseTime, 1.0f);
  camera3D->transform().SetPosition(
      engine::Vector3::LerpUnclamped(easeFrom_, easeTo_, engine::Easing::Evaluate(engine::EaseType::EaseOutCubic, t)));
  if (t >= 1.0f) easing_ = false;
}
