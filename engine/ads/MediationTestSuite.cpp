/*
 * Builds a full-screen page listing the ad adapters and removes it again on a tap. Build lays the
 * page out once, from the top down: backdrop, title, one text per line from Lines, then the close
 * button below the last of them. The page object carries the MediationTestSuite component, so the
 * button's message finds its handler there and destroying that object closes the page. The status
 * is read only while building, so an open page does not follow later changes.
 */
#include "engine/ads/MediationTestSuite.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/WidgetBuilder.h"

namespace engine::ads {
namespace {

constexpr float kLinePitch = 44.0f;
constexpr float kMargin = 24.0f;
constexpr float kCloseWidth = 240.0f;
constexpr float kCloseHeight = 72.0f;
const Color kBackdrop{0.96f, 0.96f, 0.97f, 1.0f};
const Color kText{0.1f, 0.1f, 0.12f, 1.0f};
const Color kButton{0.10f, 0.45f, 0.85f, 1.0f};

TextureWidget& AddPlate(GameObject& object, Color color, float width, float height) {
  // One white pixel shared by the plates; each plate gets its look from its own tint and size.
  static const auto white = std::make_shared<Texture>(1, 1, Color::white());
  auto* plate = object.AddComponent<TextureWidget>();
  plate->mainTexture = white;
  plate->color = color;
  plate->SetDimensions(width, height);
  return *plate;
}

LabelWidget& AddText(Scene& scene, GameObject& parent, const char* name, std::string text, float y, int size,
                     Color color) {
  GameObject& line = WidgetBuilder::AddChild(scene, name, parent);
  line.transform().localPosition = {0.0f, y, -1.0f};
  LabelWidget& label = WidgetBuilder::AddLabel(line, size, color);
  label.depth = 2;
  // With the pivot at the top, y is the text's upper edge and wrapped lines grow downwards from
  // it.
  label.pivot = Pivot::Top;
  label.overflow = LabelOverflow::ResizeHeight;
  // Fixes the width to the screen less both margins; only the height follows the text.
  label.width = static_cast<float>(Screen::width()) - 2.0f * kMargin;
  label.SetText(std::move(text));
  return label;
}

}  // namespace

void MediationTestSuite::BindMessages(MessageTable& table) {
  // The name must match the one Build gives to the close button.
  table.Bind("OnTapClose", &MediationTestSuite::OnTapClose);
}

std::vector<std::string> MediationTestSuite::Lines(const InitializationStatus& status) {
  std::vector<std::string> lines;
  for (const InitializationStatus::Adapter& adapter : status.adapters) {
    bool ready = adapter.state == InitializationStatus::AdapterState::Ready;
    lines.push_back(adapter.name + ": " + (ready ? "Ready" : "Not ready") +
                    (adapter.description.empty() ? "" : " - " + adapter.description));
  }
  // Keeps the page from looking blank when the provider reports no adapter.
  if (lines.empty()) lines.emplace_back("No adapters");
  return lines;
}

GameObject& MediationTestSuite::Build(Scene& scene, GameObject& overlayRoot, const InitializationStatus& status) {
  Scene::AwakeBatch batch(scene);
  GameObject& page = WidgetBuilder::AddChild(scene, kObjectName, overlayRoot);
  page.transform().localPosition = {0.0f, 0.0f, -10.0f};
  page.AddComponent<MediationTestSuite>();
  auto width = static_cast<float>(Screen::width());
  auto height = static_cast<float>(Screen::height());
  AddPlate(page, kBackdrop, width, height);
  // The page covers the app: no touch reaches what lies behind it.
  WidgetBuilder::AddTouchBox(page, {width, height});

  // Inside the safe area, from its top edge down.
  float top = Screen::safeArea().yMax() - height * 0.5f - kMargin;
  AddText(scene, page, "Title", "Mediation Test Suite", top, 36, kText);
  // On a screen 1920 high with no insets, top is 1920 - 960 - 24 = 936, so the first adapter line
  // starts at 848.
  float y = top - 2.0f * kLinePitch;
  for (std::string& line : Lines(status)) {
    LabelWidget& label = AddText(scene, page, "Adapter", std::move(line), y, 24, kText);
    // Moves down by the printed height plus a gap of 8, but by no less than one pitch: a text 20
    // high steps 44, one wrapped to 60 steps 68.
    y -= std::max(label.printedSize().y, kLinePitch - 8.0f) + 8.0f;
  }
  GameObject& close = WidgetBuilder::AddChild(scene, kCloseName, page);
  // Leaves one pitch above the button; the half height turns its upper edge into its centre. With
  // y at 804 the centre lies at 724.
  close.transform().localPosition = {0.0f, y - kLinePitch - kCloseHeight * 0.5f, -1.0f};
  AddPlate(close, kButton, kCloseWidth, kCloseHeight).depth = 1;
  // AddText sets a top pivot for stacked lines; the caption needs the centre to sit in the middle
  // of its plate.
  AddText(scene, close, "Text", "Close", 0.0f, 28, Color::white()).pivot = Pivot::Center;
  WidgetBuilder::AddTouchBox(close, {kCloseWidth, kCloseHeight});
  WidgetBuilder::SendOn(close, ButtonMessage::Trigger::OnClick, page, "OnTapClose");
  return page;
}

void MediationTestSuite::OnTapClose() { scene().Destroy(&gameObject()); }

}  // namespace engine::ads
