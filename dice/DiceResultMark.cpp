#include "dice/DiceResultMark.h"

#include <algorithm>
#include <cmath>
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
  const engine::Rect window = Window();
  inputs_.clear();
  for (const DiceResultMarkItem* item : shown_) inputs_.push_back({item->dieCentre(), item->dieRadius(), item->markRadius()});
  // Resting dice seen through a still camera: the marks stay where they were put.
  if (window == arrangedWindow_ && SameInputs(inputs_, arranged_)) return;
  arranged_ = inputs_;
  arrangedWindow_ = window;
  FindNeighbours();
  placed_.assign(shown_.size(), Disc{});
  for (int pass = 0; pass < kPasses; ++pass) {
    for (std::size_t index = 0; index < shown_.size(); ++index) placed_[index] = {BestSpot(index, window), inputs_[index].markRadius};
  }
  for (std::size_t index = 0; index < shown_.size(); ++index) shown_[index]->MoveTo(placed_[index].centre);
}

bool DiceResultMark::SameInputs(const std::vector<Input>& a, const std::vector<Input>& b) {
  constexpr float kTolerance = 0.5f;
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::abs(a[i].centre.x - b[i].centre.x) > kTolerance || std::abs(a[i].centre.y - b[i].centre.y) > kTolerance ||
        std::abs(a[i].dieRadius - b[i].dieRadius) > kTolerance || std::abs(a[i].markRadius - b[i].markRadius) > kTolerance)
      return false;
  }
  return true;
}

// Every pair of marks whose places round their dice could touch one another or the other's die.
void DiceResultMark::FindNeighbours() {
  const std::size_t count = inputs_.size();
  float farthest = 0.0f;  // the farthest any mark or die reaches from its die's centre
  for (const Input& input : inputs_) {
    farthest = std::max({farthest, input.dieRadius, (input.dieRadius + input.markRadius) * kReaches[1] + input.markRadius});
  }
  order_.resize(count);
  for (std::size_t i = 0; i < count; ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return inputs_[a].centre.x < inputs_[b].centre.x; });
  pairs_.clear();
  const float reach = 2.0f * farthest;
  for (std::size_t a = 0; a < count; ++a) {
    for (std::size_t b = a + 1; b < count; ++b) {
      const Input& i = inputs_[order_[a]];
      const Input& j = inputs_[order_[b]];
      if (j.centre.x - i.centre.x > reach) break;
      if (std::abs(j.centre.y - i.centre.y) > reach) continue;
      pairs_.push_back({order_[a], order_[b]});
      pairs_.push_back({order_[b], order_[a]});
    }
  }
  std::sort(pairs_.begin(), pairs_.end());
  neighbours_.clear();
  neighbourStart_.assign(count + 1, pairs_.size());
  for (std::size_t n = pairs_.size(); n-- > 0;) neighbourStart_[pairs_[n].first] = n;
  for (std::size_t i = count; i-- > 0;) neighbourStart_[i] = std::min(neighbourStart_[i], neighbourStart_[i + 1]);
  for (const auto& pair : pairs_) neighbours_.push_back(pair.second);
}

engine::Vector2 DiceResultMark::BestSpot(std::size_t index, const engine::Rect& window) const {
  const Input& self = inputs_[index];
  const float r = self.markRadius;
  const float lift = self.dieRadius + self.markRadius;
  auto cost = [&](engine::Vector2 p) {
    float outside = std::max({0.0f, window.x + r - p.x, p.x + r - (window.x + window.width), window.y + r - p.y,
                              p.y + r - (window.y + window.height)});
    float covered = 0.0f;
    for (std::size_t n = neighbourStart_[index]; n < neighbourStart_[index + 1]; ++n) {
      std::size_t other = neighbours_[n];
      covered += kDieWeight * Overlap(p, r, inputs_[other].centre, inputs_[other].dieRadius);
      if (placed_[other].radius > 0.0f) covered += kMarkWeight * Overlap(p, r, placed_[other].centre, placed_[other].radius);
    }
    return outside * 1000.0f + covered;
  };
  engine::Vector2 best = self.centre;
  float bestCost = std::numeric_limits<float>::max();
  for (float reach : kReaches) {
    for (engine::Vector2 side : kSides) {
      engine::Vector2 spot = self.centre + side * (lift * reach);
      float c = cost(spot) + (reach - 1.0f) * kReachWeight * r;
      if (c < bestCost - 0.5f) best = spot, bestCost = c;
    }
  }
  return best;
}
