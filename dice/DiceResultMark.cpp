#include "dice/DiceResultMark.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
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
  float reach = ra + rb;
  // Farther apart along an axis than the two radii: apart, with no root to take.
  if (std::abs(a.x - b.x) >= reach || std::abs(a.y - b.y) >= reach) return 0.0f;
  return std::max(0.0f, reach - engine::Vector2::Distance(a, b));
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
  // Each mark's neighbours in increasing order, in one run per mark.
  neighbourStart_.assign(count + 1, 0);
  for (const auto& pair : pairs_) ++neighbourStart_[pair.first + 1];
  for (std::size_t i = 0; i < count; ++i) neighbourStart_[i + 1] += neighbourStart_[i];
  neighbours_.resize(pairs_.size());
  filled_.assign(neighbourStart_.begin(), neighbourStart_.end() - 1);
  for (const auto& pair : pairs_) neighbours_[filled_[pair.first]++] = pair.second;
  for (std::size_t i = 0; i < count; ++i) {
    auto begin = neighbours_.begin() + static_cast<std::ptrdiff_t>(neighbourStart_[i]);
    std::sort(begin, neighbours_.begin() + static_cast<std::ptrdiff_t>(neighbourStart_[i + 1]));
  }
}

engine::Vector2 DiceResultMark::BestSpot(std::size_t index, const engine::Rect& window) const {
  const Input& self = inputs_[index];
  const float r = self.markRadius;
  const float lift = self.dieRadius + self.markRadius;
  constexpr std::size_t kSpots = std::size(kReaches) * std::size(kSides);
  std::array<engine::Vector2, kSpots> spots;
  std::array<float, kSpots> covered{};
  std::size_t count = 0;
  for (float reach : kReaches) {
    for (engine::Vector2 side : kSides) spots[count++] = self.centre + side * (lift * reach);
  }
  // A disc farther from the die than every place's reach covers none of them; the others
  // add to each place in the order of the neighbours, as one sum per place would.
  const float spread = lift * kReaches[std::size(kReaches) - 1] * 1.001f + 1.0f;
  auto cover = [&](const Disc& disc, float weight) {
    if (engine::Vector2::Distance(disc.centre, self.centre) >= spread + r + disc.radius) return;
    for (std::size_t spot = 0; spot < kSpots; ++spot) covered[spot] += weight * Overlap(spots[spot], r, disc.centre, disc.radius);
  };
  for (std::size_t n = neighbourStart_[index]; n < neighbourStart_[index + 1]; ++n) {
    std::size_t other = neighbours_[n];
    cover({inputs_[other].centre, inputs_[other].dieRadius}, kDieWeight);
    if (placed_[other].radius > 0.0f) cover(placed_[other], kMarkWeight);
  }
  engine::Vector2 best = self.centre;
  float bestCost = std::numeric_limits<float>::max();
  std::size_t spot = 0;
  for (float reach : kReaches) {
    for (std::size_t side = 0; side < std::size(kSides); ++side, ++spot) {
      engine::Vector2 p = spots[spot];
      float outside = std::max({0.0f, window.x + r - p.x, p.x + r - (window.x + window.width), window.y + r - p.y,
                                p.y + r - (window.y + window.height)});
      float c = outside * 1000.0f + covered[spot] + (reach - 1.0f) * kReachWeight * r;
      if (c < bestCost - 0.5f) best = p, bestCost = c;
    }
  }
  return best;
}
