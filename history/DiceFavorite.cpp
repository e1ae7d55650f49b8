/*
 * Asks the main screen whether the current set is bookmarked and tints the sprite accordingly;
 * without a main screen the last state stays.
 */
#include "history/DiceFavorite.h"

#include "dice/DiceMain.h"
#include "engine/ui/SpriteWidget.h"

void DiceFavorite::BindMessages(engine::MessageTable& table) { table.Bind("OnClick", &DiceFavorite::UpdateSprite); }

void DiceFavorite::UpdateSprite() {
  if (!main) return;
  isOn = main->IsCurrentBookMark();
  if (sprite) sprite->color = isOn ? colorOn : colorOff;
}
