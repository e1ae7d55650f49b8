#include "dice/DiceTitle.h"

#include <algorithm>
#include <cmath>

#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceDataSet.h"
#include "dice/DiceMain.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/WidgetCamera.h"

std::string DiceTitle::GetText() const {
  if (!main) return {};
  const DiceResourceDataSet& set = main->CurrentDice().Resource();
  return isFullString ? set.Name() : set.GetSimpleName();
}

void DiceTitle::Update() {
  if (!label) return;
  if (builtFontSize_ == 0) builtFontSize_ = label->fontSize;
  std::string text = GetText();
  if (text != label->text()) {
    label->SetText(text);
    engine::Vector3 position = label->transform().localPosition;
    bool centred = engine::Utf8::Length(text) <= kCentredMaximum;
    label->pivot = centred ? engine::Pivot::Center : engine::Pivot::Right;
    // The label stays where it was placed; only the side it grows from changes.
    label->transform().localPosition = position;
    fittedRoom_ = -1.0f;
  }
  FitToRoom();
}

std::optional<float> DiceTitle::RoomOnScreen() const {
  engine::WidgetCamera* uiCamera = engine::WidgetCamera::current(scene());
  if (!uiCamera || !uiCamera->camera()) return std::nullopt;
  const engine::Camera& view = *uiCamera->camera();
  const engine::Transform& at = label->transform();
  float depth = view.WorldToScreenPoint(at.position()).z;
  float a = at.InverseTransformPoint(view.ViewportToWorldPoint({0.0f, 0.5f, depth})).x;
  float b = at.InverseTransformPoint(view.ViewportToWorldPoint({1.0f, 0.5f, depth})).x;
  // The label's pivot is its object's origin: a right-aligned text grows to the left of it,
  // a centred one to both sides.
  float left = std::max(0.0f, -std::min(a, b) - kSideMargin);
  float right = std::max(0.0f, std::max(a, b) - kSideMargin);
  return label->pivot == engine::Pivot::Right ? left : 2.0f * std::min(left, right);
}

void DiceTitle::FitToRoom() {
  std::optional<float> room = RoomOnScreen();
  if (!room || std::fabs(*room - fittedRoom_) < 0.5f) return;
  fittedRoom_ = *room;
  label->fontSize = builtFontSize_;
  // Glyph widths do not scale exactly with the size: step down until the text fits.
  for (int pass = 0; pass < 4; ++pass) {
    float width = label->printedSize().x;
    if (width <= *room || label->fontSize <= 1) return;
    int smaller = static_cast<int>(std::floor(static_cast<float>(label->fontSize) * *room / width));
    label->fontSize = std::clamp(smaller, 1, label->fontSize - 1);
  }
}
