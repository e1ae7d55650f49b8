/*
 * Fills one card from a dice set. InitItem places the card and passes the set to InitSub, which
 * clears the old icons and builds name and icons anew, so a card can be filled again. The remove
 * button depends on two flags, bookmarked and centred, which the screen sets at different moments;
 * both setters end in ShowRemove, so their order doesn't matter. Parts that are unset, such as the
 * label or the icon root, are skipped.
 */
#include "history/DiceSaveItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetBuilder.h"
#include "framework/files/OrinToolKit.h"
#include "framework/views/OrinVistaSimpleButton.h"
#include "history/IconRowLayout.h"
#include "shell/OrinText.h"

float DiceSaveItem::InitItem(const DiceResourceDataSet& set, const std::shared_ptr<engine::SpriteAtlas>& atlas, float x,
                             engine::GameObject* target, bool bookmarked) {
  InitSub(set, atlas);
  transform().localPosition = {x, 0.0f, 0.0f};
  if (removeIcon) removeIcon->target = target;
  SetBookmaked(bookmarked);
  // The caller uses this width as the step to the next card: with a box 520 wide, a card at x 0
  // puts its neighbour at 520.
  return boxCollider ? boxCollider->size.x : itemW;
}

void DiceSaveItem::InitSub(const DiceResourceDataSet& set, const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  dice = set;
  if (root) OrinToolKit::DestroyChildren(&root->transform());
  if (continueSymbol) continueSymbol->SetActive(false);
  if (set.DataList().empty()) {
    ShowName(OrinText::GetText(OrinText::TYPE::NONE));
    return;
  }
  ShowName(set.Name());
  if (!root) return;
  IconRowLayout icons(x0, y0, iconW, iconH, itemW);
  engine::SpriteWidget* last = nullptr;
  for (const DiceResourceData& entry : set.DataList()) {
    // Fifteen dice fill the three rows. The place for a sixteenth opens row four, so the fifteenth
    // icon is hidden and fourteen stay beside the symbol.
    engine::Vector3 centre = icons.Next();
    if (icons.rowCount() > kMaxRows) {
      // One die too many: the last place shows that more follow.
      if (last) last->gameObject().SetActive(false);
      if (continueSymbol) continueSymbol->SetActive(true);
      return;
    }
    last = &AddIcon(entry, atlas, centre);
  }
}

// A long name is scaled down to the width of the icon rows rather than run off the card.
void DiceSaveItem::ShowName(std::string text) {
  if (!label) return;
  label->SetText(std::move(text));
  // Undoes the scale left by an earlier long name, since a short one sets none. A name 920 wide
  // against 460 gets 0.5.
  label->transform().localScale = engine::Vector3::one();
  float width = label->printedSize().x;
  if (width > itemW) label->transform().localScale = engine::Vector3::one() * (itemW / width);
}

engine::SpriteWidget& DiceSaveItem::AddIcon(const DiceResourceData& entry,
                                            const std::shared_ptr<engine::SpriteAtlas>& atlas, engine::Vector3 pos) {
  engine::GameObject& icon = engine::WidgetBuilder::AddChild(scene(), "Icon", *root);
  icon.transform().localPosition = pos;
  engine::SpriteWidget& sprite = engine::WidgetBuilder::AddSprite(icon, atlas, entry.GetIconName());
  sprite.depth = kIconDepth;
  sprite.MakePixelPerfect();
  return sprite;
}

void DiceSaveItem::SetBookmaked(bool bookmarked) {
  isBookmarked = bookmarked;
  ShowRemove();
}

void DiceSaveItem::SetCentred(bool centred) {
  isCentred = centred;
  ShowRemove();
}

void DiceSaveItem::ShowRemove() {
  if (removeIcon) removeIcon->gameObject().SetActive(isBookmarked && isCentred);
}
