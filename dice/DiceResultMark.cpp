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
