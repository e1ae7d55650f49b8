#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Ref.h"

class DiceData;
class DiceTableView;
class DiceResultMarkItem;
namespace engine {
class Camera;
class GameObject;
struct Template;
}  // namespace engine

// The container of the per-die result marks: one mark from `markTemplate` under
// `rootItems` for every die the table adds. The table hides and shows the container's
// object together with the main UI.
class DiceResultMark : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera3D;
  engine::Ref<engine::Camera> camera2D;
  engine::Ref<engine::GameObject> rootItems;
  const engine::Template* markTemplate = nullptr;
  // The table's window between the screen's bands, which the marks stay inside; the UI
  // camera's whole view without it.
  engine::Ref<DiceTableView> tableView;

  void AddMark(std::shared_ptr<DiceData> die, bool isActiveView);
  void SetDisp(bool isDisp);
  void ClearAll();
  // The mark of a die on the table, or null.
  DiceResultMarkItem* FindMark(const DiceData& die) const;
  // Where the marks may go on screen (pixels, origin bottom left).
  engine::Rect Window() const;

 protected:
  // Gives every shown mark its side of its die (see Arrange).
  void LateUpdate() override;

 private:
  struct Disc {
    engine::Vector2 centre;
    float radius = 0.0f;
  };
  // What a shown mark's place depends on, in pixels.
  struct Input {
    engine::Vector2 centre;  // of its die
    float dieRadius = 0.0f;
    float markRadius = 0.0f;
  };
  // Within half a pixel: a resting die's tremble does not move its mark.
  static bool SameInputs(const std::vector<Input>& a, const std::vector<Input>& b);
  // One pass over the shown marks in order: each takes, of eight places round its die (just
  // clear of its outline, or a little farther), the one that stays inside the window and
  // covers least of the other dice and of the marks placed before it. The same dice give
  // the same places, so marks never wander from frame to frame; while nothing moves, the
  // marks stay where they are and nothing is computed.
  void Arrange();
  void FindNeighbours();
  engine::Vector2 BestSpot(std::size_t index, const engine::Rect& window) const;

  std::vector<DiceResultMarkItem*> shown_;
  std::vector<Input> inputs_;
  std::vector<Input> arranged_;
  engine::Rect arrangedWindow_;
  std::vector<Disc> placed_;
  std::vector<std::size_t> order_;
  std::vector<std::pair<std::size_t, std::size_t>> pairs_;
  std::vector<std::size_t> neighbours_;  // each mark's neighbours, from neighbourStart_[i]
  std::vector<std::size_t> neighbourStart_;
  std::vector<std::size_t> filled_;  // where each mark's next neighbour goes, while listing them
};
