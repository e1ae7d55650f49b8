/*
 * Each frame the mark's state is worked out from its die, and the die's size in table-camera
 * pixels is turned into a size and position in the mark parent's local units. Update chooses
 * between destroying, hiding, refreshing and placing; Place measures and scales, and MoveTo writes
 * the position. The pixel figures left by Place are what DiceResultMark reads in LateUpdate before
 * it calls MoveTo with its chosen side.
 */
#include "dice/DiceResultMarkItem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "catalog/DiceData.h"
#include "dice/Die.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScaleAnimation.h"

namespace {

// A die without a mesh counts as half a unit across its bounding sphere.
constexpr float kFallbackDieRadius = 0.5f;

}  // namespace

void DiceResultMarkItem::Init(engine::Camera* table, engine::Camera* ui, std::shared_ptr<DiceData> data) {
  camera3D = table;
  camera2D = ui;
  die = std::move(data);
  // Zero makes DieRadius measure the new die's mesh again.
  meshRadius_ = 0.0f;
  isDisp = true;
}

void DiceResultMarkItem::SetDisp(bool disp) { isDisp = disp; }

bool DiceResultMarkItem::IsShown() const { return root && root->activeInHierarchy(); }

void DiceResultMarkItem::Update() {
  Die* body = die ? die->GetDie() : nullptr;
  if (!body) {
    scene().Destroy(&gameObject());
    return;
  }
  // isInit is left alone here, so a mark shown again over a die that kept resting does not pop a
  // second time.
  if (!isDisp) {
    Hide();
    return;
  }
  if (!body->IsRoolEnd()) {
    // Makes the next rest run RefleshView even if the same number comes up.
    isInit = false;
    Hide();
    if (anim) anim->Stop();
    return;
  }
  if (!isInit) {
    RefleshView();
    isInit = true;
  }
  if (value != die->GetValue()) RefleshView();
  if (root && !root->activeSelf()) root->SetActive(true);
  Place();
  // Recorded on each resting frame, so OnEnable knows whether a pop was cut short by disabling the
  // object, and at what time to resume it.
  pausedAnim = anim && anim->isPlaying();
  pausedTime = pausedAnim ? anim->time() : 0.0f;
}

void DiceResultMarkItem::OnEnable() {
  if (pausedAnim && anim) anim->Resume(pausedTime);
}

void DiceResultMarkItem::RefleshView() {
  if (root) root->SetActive(true);
  value = die ? die->GetValue() : 0;
  if (label) {
    label->SetText(std::to_string(value));
    // Two digits are narrowed to stay inside the disc.
    float printed = label->printedSize().x;
    // Measured after SetText, since the width depends on the new digits: 100 wide against 70 gives
    // 0.7, while 50 stays at 1.
    float fit = printed > labelWidth ? labelWidth / printed : 1.0f;
    label->transform().localScale = {fit, fit, 1.0f};
  }
  if (anim) anim->Play();
}

void DiceResultMarkItem::Hide() {
  // The next Place then starts above the die again instead of at the old spot.
  placed_ = false;
  if (root && root->activeSelf()) root->SetActive(false);
}

// Needs a die with a live body, which Update has checked. The radius is the farthest vertex from
// the mesh origin, kept unscaled, so later scale changes still count.
float DiceResultMarkItem::DieRadius() {
  const Die* body = die->GetDie();
  if (meshRadius_ <= 0.0f) {
    meshRadius_ = kFallbackDieRadius;
    const auto* renderer = body->gameObject().GetComponent<engine::MeshRenderer>();
    if (renderer && renderer->mesh && !renderer->mesh->positions.empty()) {
      meshRadius_ = 0.0f;
      for (const engine::Vector3& corner : renderer->mesh->positions) meshRadius_ = std::max(meshRadius_, corner.magnitude());
    }
  }
  engine::Vector3 scale = body->transform().lossyScale();
  return meshRadius_ * std::max({scale.x, scale.y, scale.z});
}

void DiceResultMarkItem::Place() {
  if (!camera3D || !camera2D) return;
  engine::Vector3 centre = die->GetDie()->transform().position();
  engine::Vector3 onScreen = camera3D->WorldToScreenPoint(centre);
  // Stepping along the camera's right keeps the rim point at the centre's depth, whichever way the
  // camera faces.
  engine::Vector3 rim = camera3D->WorldToScreenPoint(centre + camera3D->transform().right() * DieRadius());
  float dieRadiusPixels = engine::Vector2::Distance({onScreen.x, onScreen.y}, {rim.x, rim.y});

  // UI units of the parent per screen pixel, measured through the UI camera.
  engine::Transform* parent = transform().parent();
  auto toLocal = [&](float x, float y) {
    engine::Vector3 world = camera2D->ScreenToWorldPoint({x, y, 0.0f});
    return parent ? parent->InverseTransformPoint(world) : world;
  };
  float unitsPerPixel = engine::Vector3::Distance(toLocal(onScreen.x, onScreen.y), toLocal(onScreen.x + 1.0f, onScreen.y));
  if (unitsPerPixel <= 0.0f) return;

  // With a 60 pixel die radius and 0.5 units per pixel, 2 * 60 * 0.5 * 0.82 = 49.2 units; the
  // mark's radius is then 49.2 pixels and its scale 49.2 / 80 = 0.615.
  float diameter = std::clamp(2.0f * dieRadiusPixels * unitsPerPixel * sizeShare, minDiameter, maxDiameter);
  markRadiusPixels_ = diameter * 0.5f / unitsPerPixel;
  dieCentre_ = {onScreen.x, onScreen.y};
  dieRadiusPixels_ = dieRadiusPixels;
  float scale = diameter / markDiameter;
  transform().localScale = {scale, scale, scale};
  // Above the die until the container, which sees every mark, picks the side.
  if (!placed_) MoveTo({dieCentre_.x, dieCentre_.y + lift()});
}

void DiceResultMarkItem::MoveTo(engine::Vector2 screen) {
  if (!camera2D) return;
  placed_ = true;
  screenPoint_ = screen;
  engine::Vector3 world = camera2D->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  engine::Transform* parent = transform().parent();
  engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
  // Only x and y matter here; zero depth keeps the mark in its parent's plane.
  local.z = 0.0f;
  transform().localPosition = local;
}
