#include "dice/DiceTitle.h"

#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceDataSet.h"
#include "dice/DiceMain.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Utf8.h"

std::string DiceTitle::GetText() const {
  if (!main) return {};
  const DiceResourceDataSet& set = main->CurrentDice().Resource();
  return isFullString ? set.Name() : set.GetSimpleName();
}

void DiceTitle::Update() {
  if (!label) return;
  std::string text = GetText();
  if (text == label->text()) return;
  label->SetText(text);
  engine::Vector3 position = label->transform().localPosition;
  bool centred = engine::Utf8::Length(text) <= kCentredMaximum;
  label->pivot = centred ? engine::Pivot::Center : engine::Pivot::Right;
  // The label stays where it was placed; only the side it grows from changes.
  label->transform().localPosition = position;
}
