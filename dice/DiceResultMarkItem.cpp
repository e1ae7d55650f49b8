#include "dice/DiceResultMarkItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

// The ink height of a digit in the label's font, as a share of the font size (the cap
// height of the sans-serif faces the labels use).
constexpr float kDigitHeight = 0.73f;

float Cross(engine::Vector2 o, engine::Vector2 a, engine::Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of `points`, counter-clockwise, in place (Andrew's monotone chain).
void ConvexHull(std::vector<engine::Vector2>& points) {
  std::sort(points.begin(), points.end(), [](engine::Vector2 a, engine::Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return;
  std::vector<engine::Vector2> hull(2 * points.size());
  std::size_t k = 0;
  for (engine::Vector2 p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  points = std::move(hull);
}

// How far `centre` lies inside the convex polygon `hull` (counter-clockwise): its distance
// to the nearest edge, 0 when it is outside.
float InsideDistance(const std::vector<engine::Vector2>& hull, engine::Vector2 centre) {
  if (hull.size() < 3) return 0.0f;
  float nearest = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < hull.size(); ++i) {
    engine::Vector2 a = hull[i];
    engine::Vector2 b = hull[(i + 1) % hull.size()];
    float length = engine::Vector2::Distance(a, b);
    if (length > 0.0f) nearest = std::min(nearest, Cross(a, b, centre) / length);
  }
  return std::max(nearest, 0.0f);
}

}  // namespace

void DiceResultMarkItem::Init(engine::Camera* table, engine::Camera* ui, std::shared_ptr<DiceData> data) {
  camera3D = table;
  camera2D = ui;
  die = std::move(data);
  measured_ = false;
}

bool DiceResultMarkItem::IsShown() const { return root && root->activeInHierarchy(); }

void DiceResultMarkItem::Update() {
  Die* body = die ? die->GetDie() : nullptr;
  if (!body) {
    scene().Destroy(&gameObject());
    return;
  }
  if (!body->IsRoolEnd()) {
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
  pausedAnim = anim && anim->isPlaying();
  pausedTime = pausedAnim ? anim->time() : 0.0f;
}

// Once the table camera has taken this frame's place, so a mark keeps up with an easing view.
// Its die may have been taken off the table since the update: the mark goes next frame.
void DiceResultMarkItem::LateUpdate() {
  if (IsShown() && die && die->GetDie()) Place();
}

void DiceResultMarkItem::OnEnable() {
  if (pausedAnim && anim) anim->Resume(pausedTime);
}

void DiceResultMarkItem::RefleshView() {
  if (root) root->SetActive(true);
  value = die ? die->GetValue() : 0;
  if (label) {
    label->SetText(std::to_string(value));
    // As large as the font gives, unless the digits' box would reach the ring.
    engine::Vector2 printed = label->printedSize();
    float reach = std::hypot(printed.x * 0.5f, static_cast<float>(label->fontSize) * kDigitHeight * 0.5f);
    float fit = reach > digitRadius ? digitRadius / reach : 1.0f;
    label->transform().localScale = {fit, fit, 1.0f};
  }
  if (anim) anim->Play();
}

void DiceResultMarkItem::Hide() {
  if (root && root->activeSelf()) root->SetActive(false);
}

void DiceResultMarkItem::MeasureOutline() {
  const Die* body = die->GetDie();
  engine::Matrix4x4 toClip =
      camera3D->projectionMatrix() * camera3D->worldToCameraMatrix() * body->transform().localToWorldMatrix();
  engine::Rect view = camera3D->pixelRect();
  if (measured_ && toClip.m == measuredFor_.m && view == measuredView_) return;
  measured_ = true;
  measuredFor_ = toClip;
  measuredView_ = view;
  auto onScreen = [&](engine::Vector3 local) {
    engine::Vector4 clip = toClip * engine::Vector4(local.x, local.y, local.z, 1.0f);
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return engine::Vector2(view.x + (clip.x / w + 1.0f) * 0.5f * view.width, view.y + (clip.y / w + 1.0f) * 0.5f * view.height);
  };
  screenPoint_ = onScreen({0.0f, 0.0f, 0.0f});
  outline_.clear();
  const auto* renderer = body->gameObject().GetComponent<engine::MeshRenderer>();
  if (renderer && renderer->mesh) {
    for (const engine::Vector3& corner : renderer->mesh->positions) outline_.push_back(onScreen(corner));
  }
  ConvexHull(outline_);
  outlineInside_ = InsideDistance(outline_, screenPoint_);
}

void DiceResultMarkItem::Place() {
  if (!camera3D || !camera2D) return;
  MeasureOutline();
  MoveTo(screenPoint_, std::max(2.0f * outlineShare * outlineInside_, minPixels));
}

void DiceResultMarkItem::MoveTo(engine::Vector2 screen, float diameterPixels) {
  engine::Transform* parent = transform().parent();
  auto toLocal = [&](float x, float y) {
    engine::Vector3 world = camera2D->ScreenToWorldPoint({x, y, 0.0f});
    return parent ? parent->InverseTransformPoint(world) : world;
  };
  engine::Vector3 local = toLocal(screen.x, screen.y);
  // UI units of the parent per screen pixel, measured through the UI camera.
  float unitsPerPixel = engine::Vector3::Distance(local, toLocal(screen.x + 1.0f, screen.y));
  if (unitsPerPixel <= 0.0f) return;
  float scale = diameterPixels * unitsPerPixel / markDiameter;
  transform().localScale = {scale, scale, scale};
  local.z = 0.0f;
  transform().localPosition = local;
}
