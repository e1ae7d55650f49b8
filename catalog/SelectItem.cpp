/*
 * Turns an icon built from the template into one catalog entry's icon; the copy kept in data is
 * what SelectItems::OnTap reads back to know which die to make.
 */
#include "catalog/SelectItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollDragArea.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteWidget.h"
#include "framework/files/OrinToolKit.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "persistence/OrinSave.h"

void SelectItem::Init(const DiceResourceData& entry, engine::ScrollView& scrollView, engine::GameObject& target,
                      const engine::Template* badgeTemplate) {
  data = entry;
  gameObject().name = entry.GetIconName();
  if (auto* drag = gameObject().GetComponent<engine::ScrollDragArea>()) drag->scrollView = &scrollView;
  if (sprite) {
    sprite->spriteName = entry.GetIconName();
    sprite->MakePixelPerfect();
  }
  if (button) {
    button->target = &target;
    // Has to match the name SelectItems binds in its message table, since `target` is the picker's
    // object.
    button->functionName = "OnTap";
  }
  OrinSave* save = OrinSave::GetInstance();
  // Without a settings store the entry counts as not seen, so the badge is shown.
  bool seen = save && save->ReadBool(OrinSave::KEY_BOOL::END_NEW_D100, false);
  if (entry.IsPercentDice() && !seen && badgeTemplate) {
    OrinToolKit::AddChildFromTemplate(&transform(), *badgeTemplate, {kBadgeOffset, kBadgeOffset, 0.0f});
  }
}
