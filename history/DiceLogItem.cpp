#include "history/DiceLogItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetBuilder.h"
#include "history/IconRowLayout.h"

float DiceLogItem::Init(int index, const DiceLogData& data, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                        const std::shared_ptr<engine::Font>& font, float y) {
  if (label) label->SetText(std::to_string(data.Total()));
  // Counted from 1, as a person counts: the newest row is "1.".
  if (indexLabel) indexLabel->SetText(std::to_string(index + 1) + ".");
  int extraRows = root ? AddIcons(data, atlas, font) - 1 : 0;
  if (extraRows > 0) GrowBy(iconH * static_cast<float>(extraRows) * root->transform().localScale.y);
  float height = touchBox ? touchBox->size.y : iconH;
  transform().localPosition = {0.0f, y - height * 0.5f, 0.0f};
  return height;
}

// An outline and a number per die; returns the number of icon rows.
int DiceLogItem::AddIcons(const DiceLogData& data, const std::shared_ptr<engine::SpriteAtlas>& atlas,
                          const std::shared_ptr<engine::Font>& font) {
  IconRowLayout icons(x0, y0, iconW, iconH, itemW);
  for (const DiceLogData::DiceLogValueData& die : data.ValueList()) {
    engine::Vector3 centre = icons.Next();
    AddSprite(die, atlas, centre);
    AddLabel(die, font, centre);
  }
  return icons.rowCount();
}

// The backgrounds and the touch box grow downwards; the icons move up to keep their first
// row at the top, and the position and the total with them, beside that first row, so a
// long entry's total is seen with its top.
void DiceLogItem::GrowBy(float height) {
  for (const auto& background : bgArray) {
    if (background) background->SetDimensions(background->width, background->height + height);
  }
  if (touchBox) touchBox->size.y += height;
  root->transform().localPosition.y += height * 0.5f;
  for (engine::LabelWidget* beside : {label.get(), indexLabel.get()}) {
    if (beside) beside->transform().localPosition.y += height * 0.5f;
  }
}

engine::SpriteWidget& DiceLogItem::AddSprite(const DiceLogData::DiceLogValueData& die,
                                             const std::shared_ptr<engine::SpriteAtlas>& atlas, engine::Vector3 pos) {
  engine::GameObject& icon = engine::WidgetBuilder::AddChild(scene(), "Icon", *root);
  icon.transform().localPosition = pos;
  engine::SpriteWidget& sprite = engine::WidgetBuilder::AddSprite(icon, atlas, die.data.GetLogIconName());
  sprite.depth = kIconDepth;
  sprite.color = die.data.GetLogIconColor();
  sprite.MakePixelPerfect();
  // Applied after MakePixelPerfect has sized the sprite, as a transform scale on top of that size.
  if (die.data.type == DiceResourceData::TYPE::d4) icon.transform().localScale = engine::Vector3::one() * kD4Scale;
  return sprite;
}

engine::LabelWidget& DiceLogItem::AddLabel(const DiceLogData::DiceLogValueData& die,
                                           const std::shared_ptr<engine::Font>& font, engine::Vector3 pos) {
  engine::GameObject& number = engine::WidgetBuilder::AddChild(scene(), "Number", *root);
  // The number is a sibling of its icon, not a child, so the four-sided die's smaller scale does
  // not shrink it. The nearer z and the higher depth go with drawing it over the outline.
  number.transform().localPosition = {pos.x, pos.y - kNumberDrop, -0.1f};
  engine::LabelWidget& text = engine::WidgetBuilder::AddLabel(number, kNumberSize, die.data.GetLogIconFontColor());
  text.font = font;
  text.depth = kIconDepth + 1;
  text.SetText(std::to_string(die.value));
  return text;
}
