#include "dice/DiceTitle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "catalog/DiceDataSet.h"
#include "catalog/DiceResourceDataSet.h"
#include "dice/DiceMain.h"
#include "dice/ui/OrinUiCommon.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/Utf8.h"
#include "shell/OrinText.h"
#include "engine/ui/WidgetCamera.h"

void DiceTitle::BindMessages(engine::MessageTable& table) { table.Bind("OnTapTitle", &DiceTitle::OnTapTitle); }

std::string DiceTitle::GetText() const {
  if (!main) return {};
  const DiceResourceDataSet& set = main->CurrentDice().Resource();
  return isFullString ? set.Name() : set.GetSimpleName();
}

const std::string& DiceTitle::ShownText() const {
  static const std::string none;
  return label ? label->text() : none;
}

namespace {

std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

}  // namespace

void DiceTitle::Update() {
  if (!label) return;
  if (builtFontSize_ == 0) builtFontSize_ = label->fontSize;
  std::string text = GetText();
  if (main) wholeName_ = main->CurrentDice().Resource().Name();
  if (text != name_) {
    name_ = text;
    // The short form only drops the blanks of a name it keeps whole.
    cutByShortForm_ = WithoutSpaces(text) != WithoutSpaces(wholeName_);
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

void DiceTitle::OnTapTitle() {
  OrinUiCommon* common = OrinUiCommon::GetInstance();
  if (!IsShortened() || !common) return;
  common->OpenDialog1Button(wholeName_, OrinText::GetText(OrinText::TYPE::OK), nullptr, "", true);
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

// Smaller first, then on more lines, then shortened: each step only when the one before
// leaves the name wider than the room.
void DiceTitle::FitToRoom() {
  std::optional<float> room = RoomOnScreen();
  if (!room || std::fabs(*room - fittedRoom_) < 0.5f) return;
  fittedRoom_ = *room;
  label->SetText(name_);
  label->overflow = engine::LabelOverflow::ResizeFreely;
  label->fontSize = builtFontSize_;
  shortened_ = false;
  if (!Fits(*room) && !FitsOnLines(*room)) Shorten(*room);
  CoverWithTouchBox();
}

// Steps down to the smallest readable size: glyph widths do not scale exactly with it.
bool DiceTitle::Fits(float room) {
  for (int pass = 0; pass < 4; ++pass) {
    float width = label->printedSize().x;
    if (width <= room) return true;
    if (label->fontSize <= kMinFontSize) return false;
    int smaller = static_cast<int>(std::floor(static_cast<float>(label->fontSize) * room / width));
    label->fontSize = std::clamp(smaller, kMinFontSize, label->fontSize - 1);
  }
  return label->printedSize().x <= room;
}

bool DiceTitle::FitsOnLines(float room) {
  float lineHeight = label->printedSize().y;
  label->overflow = engine::LabelOverflow::ResizeHeight;
  label->width = room;
  engine::Vector2 printed = label->printedSize();
  if (printed.x <= room + 0.5f && printed.y <= lineHeight * static_cast<float>(kMaxLines) + 0.5f) return true;
  label->overflow = engine::LabelOverflow::ResizeFreely;
  return false;
}

// Whole characters from the front, as many as fit before the ellipsis.
void DiceTitle::Shorten(float room) {
  std::vector<char32_t> characters = engine::Utf8::Decode(name_);
  std::size_t keep = characters.size();
  while (keep > 1) {
    --keep;
    std::vector<char32_t> front(characters.begin(), characters.begin() + static_cast<std::ptrdiff_t>(keep));
    label->SetText(engine::Utf8::Encode(front) + "\u2026");
    if (label->printedSize().x <= room) break;
  }
  shortened_ = true;
}

// A shortened title takes a tap over its printed text; a whole one takes none.
void DiceTitle::CoverWithTouchBox() {
  if (!touchBox) return;
  engine::Vector2 printed = IsShortened() ? label->printedSize() : engine::Vector2();
  touchBox->size = {printed.x, printed.y, 0.0f};
  float toCentre = label->pivot == engine::Pivot::Right ? -printed.x * 0.5f : 0.0f;
  touchBox->center = {toCentre, 0.0f, touchBox->center.z};
}
