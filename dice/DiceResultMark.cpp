/*
 * Builds one mark per die from a template under a shared root and finds it again later by walking
 * that root's children.
 */
#include "dice/DiceResultMark.h"

#include <utility>

#include "dice/DiceResultMarkItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/files/OrinToolKit.h"

void DiceResultMark::AddMark(std::shared_ptr<DiceData> die, bool isActiveView) {
  if (isActiveView) gameObject().SetActive(true);
  if (!markTemplate || !rootItems) return;
  engine::GameObject* mark = OrinToolKit::AddChildFromTemplate(&rootItems->transform(), *markTemplate);
  if (auto* item = mark->GetComponent<DiceResultMarkItem>()) {
    item->Init(camera3D.get(), camera2D.get(), std::move(die));
  }
}

DiceResultMarkItem* DiceResultMark::FindMark(const DiceData& die) const {
  if (!rootItems) return nullptr;
  for (engine::Transform* child : rootItems->transform().children()) {
    auto* item = child->gameObject().GetComponent<DiceResultMarkItem>();
    // Dice are matched by address, so two dice with equal values stay distinct. A mark already
    // being destroyed is passed over even while it is still a child.
    if (item && item->die.get() == &die && !child->gameObject().IsDestroying()) return item;
  }
  return nullptr;
}
