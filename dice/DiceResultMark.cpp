#include "dice/DiceResultMark.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "dice/DiceResultMarkItem.h"
#include "dice/DiceTableView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/files/OrinToolKit.h"

void DiceResultMark::AddMark(std::shared_ptr<DiceData> die, bool isActiveView) {
  if (isActiveView) gameObject().SetActive(true);
  if (!markTemplate || !rootItems) return;
  engine::GameObject* mark = OrinToolKit::AddChildFromTemplate(&rootItems->transform(), *markTemplate);
  if (auto* item = mark->GetComponent<DiceResultMarkItem>()) {
    item->Init(camera3D.get(), camera2D.get(), std::move(die));
  }
}

void DiceResultMark::SetDisp(bool isDisp) {
  if (!rootItems) return;
  for (engine::Transform* child : rootItems->transform().children()) {
    if (auto* item = child->gameObject().GetComponent<DiceResultMarkItem>()) item->SetDisp(isDisp);
  }
}

void DiceResultMark::ClearAll() {
  if (rootItems) OrinToolKit::DestroyChildren(&rootItems->transform());
  gameObject().SetActive(false);
}

DiceResultMarkItem* DiceResultMark::FindMark(const DiceData& die) const {
  if (!rootItems) return nullptr;
  for (engine::Transform* child : rootItems->transform().children()) {
    auto* item = child->gameObject().GetComponent<DiceResultMarkItem>();
    if (item && item->die.get() == &die && !child->gameObject().IsDestroying()) return item;
  }
  return nullptr;
}

engine::Rect DiceResultMark::Window() const {
  if (tableView) return tableView->FloorWindow();
  return camera2D ? camera2D->pixelRect() : engine::Rect{};
}

void DiceResultMark::LateUpdate() { Arrange(); }

namespace {

constexpr float kDiagonal = 0.70710678f;
constexpr engine::Vector2 kSides[] = {{0.0f, 1.0f},           {0.0f, -1.0f},           {1.0f, 0.0f},
                                      {-1.0f, 0.0f},          {kDiagonal, kDiagonal},  {-kDiagonal, kDiagonal},
                                      {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};
constexpr float kReaches[] = {1.0f, 1.4f};
// A mark over another die reads as that die's number: worse than two marks overlapping,
// which is worse than a mark standing a little farther from its die.
constexpr float kDieWeight = 3.0f;
constexpr float kMarkWeight = 2.0f;
constexpr float kReachWeight = 0.5f;
// A second pass lets the marks placed first make room for those that came after them.
constexpr int kPasses = 2;

float Overlap(engine::Vector2 a, float ra, engine::Vector2 b, float rb) {
  return std::max(0.0f, ra + rb - engine::Vector2::Distance(a, b));
}

}  // namespace

void DiceResultMark::Arrange() {
  shown_.clear();
  if (!rootItems) return;
  for (engine::Transform* child : rootItems->transform().children()) {
    auto* item = child->gameObject().GetComponent<DiceResultMarkItem>();
    if (item && item->IsShown()) shown_.push_back(item);
  }
  dice_.clear();
  placed_.clear();
  for (const DiceResultMarkItem* item : shown_) {
    dice_.push_back({item->dieCentre(), item->dieRadius()});
    placed_.push_back({item->dieCentre(), 0.0f});  // no mark placed yet
  }
  const engine::Rect window = Window();
  for (int pass = 0; pass < kPasses; ++pass) {
    for (std::size_t index = 0; index < shown_.size(); ++index) {
      const DiceResultMarkItem& item = *shown_[index];
      const float r = item.markRadius();
      auto cost = [&](engine::Vector2 p) {
        float outside = std::max({0.0f, window.x + r - p.x, p.x + r - (window.x + window.width), window.y + r - p.y,
                                  p.y + r - (window.y + window.height)});
        float covered = 0.0f;
        for (std::size_t other = 0; other < shown_.size(); ++other) {
          if (other == index) continue;
          covered += kDieWeight * Overlap(p, r, dice_[other].centre, dice_[other].radius);
          if (placed_[other].radius > 0.0f) covered += kMarkWeight * Overlap(p, r, placed_[other].centre, placed_[other].radius);
        }
        return outside * 1000.0f + covered;
      };
      engine::Vector2 best = item.dieCentre();
      float bestCost = std::numeric_limits<float>::max();
      for (float reach : kReaches) {
        for (engine::Vector2 side : kSides) {
          engine::Vector2 spot = item.dieCentre() + side * (item.lift() * reach);
          float c = cost(spot) + (reach - 1.0f) * kReachWeight * r;
          if (c < bestCost - 0.5f) best = spot, bestCost = c;
        }
      }
      placed_[index] = {best, r};
    }
  }
  for (std::size_t index = 0; index < shown_.size(); ++index) shown_[index]->MoveTo(placed_[index].centre);
}
