#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DiceData;
class DiceResultMarkItem;
namespace engine {
class Camera;
class GameObject;
struct Template;
}  // namespace engine

// The container of the per-die result marks: one mark from `markTemplate` under
// `rootItems` for every die the table adds. Each mark places itself over its own die; the
// table hides and shows the container's object together with the main UI. Nothing else
// hides or clears the marks: each hides while its die moves and goes with its die.
class DiceResultMark : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera3D;
  engine::Ref<engine::Camera> camera2D;
  engine::Ref<engine::GameObject> rootItems;
  const engine::Template* markTemplate = nullptr;

  void AddMark(std::shared_ptr<DiceData> die, bool isActiveView);
  // The mark of a die on the table, or null.
  DiceResultMarkItem* FindMark(const DiceData& die) const;
};
