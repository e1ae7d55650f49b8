/*
 * Checks what the UI draws, from the order of widgets down to single quads. Collect is tested for
 * sorting, fading and skipping; Fill is called directly on sprites and labels, and the corners and
 * uvs of the resulting quads are measured. Atlas parsing errors and the text of keyed labels are
 * covered as well. Localization is shared static state, so the test that uses it clears it before
 * and after.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/WidgetDrawer.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/WidgetPanel.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::WidgetDrawer;
using engine::Widget;
using engine::Vector3;

// All rectangles share x = 0 and y = 0, so only z, depth and the order of creation can decide how
// they sort.
Widget& AddRect(UiTestScene& ui, const char* name, float z, int depth) {
  auto* widget = ui.Add(name, Vector3(0, 0, z)).AddComponent<Widget>();
  widget->depth = depth;
  return *widget;
}

// A 64 x 64 texture with two sprites: "panel" has borders of 8 pixels for slicing, "icon" has none
// and is not square, so swapped sides would show.
std::shared_ptr<engine::SpriteAtlas> TestAtlas() {
  auto texture = std::make_shared<engine::Texture>(64, 64, engine::Color::white());
  return engine::SpriteAtlas::FromJson(
      R"({"sprites": {"panel": {"x": 0, "y": 0, "w": 32, "h": 32, "border": [8, 8, 8, 8]},
                      "icon": {"x": 32, "y": 0, "w": 20, "h": 24}}})",
      texture);
}

TEST(UIDrawerTest, DrawsFarLayersFirstThenByDepthThenByCreation) {
  UiTestScene ui;
  Widget& front = AddRect(ui, "Front", -90, 0);
  Widget& backHigh = AddRect(ui, "BackHigh", 100, 5);
  Widget& backLow = AddRect(ui, "BackLow", 100, 1);
  Widget& backLowLater = AddRect(ui, "BackLowLater", 100, 1);
  auto items = WidgetDrawer::Collect(ui.camera(), ~0u);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].widget, &backLow);
  EXPECT_EQ(items[1].widget, &backLowLater);
  EXPECT_EQ(items[2].widget, &backHigh);
  // Front has the lowest depth but is drawn last, because distance is compared before depth.
  // BackLow and BackLowLater tie on both and keep the order in which they were created.
  EXPECT_EQ(items[3].widget, &front);
}

TEST(UIDrawerTest, PanelsFadeTheirWidgetsAndInvisibleOnesAreSkipped) {
  UiTestScene ui;
  engine::GameObject& panelObject = ui.Add("Panel", Vector3(0, 0, 0));
  panelObject.AddComponent<engine::WidgetPanel>()->alpha = 0.5f;
  auto* faded = ui.Add("Faded", Vector3(0, 0, 0), &panelObject.transform()).AddComponent<Widget>();
  faded->alpha = 0.5f;
  ui.Add("Gone", Vector3(0, 0, 0)).AddComponent<Widget>()->alpha = 0.0f;
  // Visible, but on layer 3 while the scene's UI uses layer 5; it is left out even though the mask
  // passed to Collect has every bit set.
  ui.Add("OtherLayer", Vector3(0, 0, 0)).AddComponent<Widget>()->gameObject().layer = 3;
  auto items = WidgetDrawer::Collect(ui.camera(), ~0u);
  ASSERT_EQ(items.size(), 1u);
  // Panel and widget alpha multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(items[0].color.a, 0.25f);
}

TEST(UIDrawerTest, SlicedSpritesKeepTheirBordersAndSimpleOnesTakePixelSize) {
  UiTestScene ui;
  auto atlas = TestAtlas();
  auto* sliced = ui.Add("Window", Vector3(0, 0, 0)).AddComponent<engine::SpriteWidget>();
  sliced->atlas = atlas;
  sliced->spriteName = "panel";
  sliced->type = engine::SpriteType::Sliced;
  sliced->SetDimensions(200, 100);
  std::vector<engine::UIQuad> quads;
  sliced->Fill(quads);
  // Three columns by three rows. Index 0 is the lower-left corner and index 4 the centre.
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_FLOAT_EQ(quads[0].corners[2].x - quads[0].corners[0].x, 8.0f);  // lower-left corner piece
  // The corners keep their 8 units, so the middle takes the rest of the width: 200 - 8 - 8 = 184.
  EXPECT_FLOAT_EQ(quads[4].corners[2].x - quads[4].corners[0].x, 184.0f);  // stretched middle
  EXPECT_FLOAT_EQ(quads[0].uvs[2].x - quads[0].uvs[0].x, 8.0f / 64.0f);

  auto* icon = ui.Add("Icon", Vector3(0, 0, 0)).AddComponent<engine::SpriteWidget>();
  icon->atlas = atlas;
  icon->spriteName = "icon";
  icon->MakePixelPerfect();
  EXPECT_FLOAT_EQ(icon->width, 20.0f);
  EXPECT_FLOAT_EQ(icon->height, 24.0f);
  // Emptied so that the count below covers the icon alone.
  quads.clear();
  icon->Fill(quads);
  ASSERT_EQ(quads.size(), 1u);
  // Atlas rectangles count from the picture's top; uvs from its bottom.
  EXPECT_FLOAT_EQ(quads[0].uvs[0].y, 1.0f - 24.0f / 64.0f);
  // The icon starts at the picture's top row, so its upper edge is at v = 1 and its lower edge at
  // 1 - 24/64 = 0.625.
  EXPECT_FLOAT_EQ(quads[0].uvs[2].y, 1.0f);

  // An unknown sprite name draws nothing and does not throw.
  icon->spriteName = "missing";
  quads.clear();
  icon->Fill(quads);
  EXPECT_TRUE(quads.empty());
}

// The cases differ in how they are wrong: valid JSON without "sprites", text that is no JSON, a
// coordinate of the wrong type, and a sprite given as an array. All must surface as the same
// exception type.
TEST(UIDrawerTest, AtlasWithoutSpritesIsAnError) {
  EXPECT_THROW(engine::SpriteAtlas::FromJson("{\"frames\": {}}", nullptr), std::runtime_error);
  EXPECT_THROW(engine::SpriteAtlas::FromJson("not json", nullptr), std::runtime_error);
  EXPECT_THROW(engine::SpriteAtlas::FromJson(R"({"sprites": {"a": {"x": "left"}}})", nullptr), std::runtime_error);
  EXPECT_THROW(engine::SpriteAtlas::FromJson(R"({"sprites": {"a": [1, 2]}})", nullptr), std::runtime_error);
}

TEST(UIDrawerTest, LabelPivotPlacesTheTextAroundTheOrigin) {
  UiTestScene ui;
  auto* label = ui.Add("Label", Vector3(0, 0, 0)).AddComponent<engine::LabelWidget>();
  label->SetText("2D6 +1D20");
  label->pivot = engine::Pivot::Right;
  std::vector<engine::UIQuad> quads;
  label->Fill(quads);
  ASSERT_EQ(quads.size(), 8u);  // the space draws nothing
  // With the pivot on the right the text lies to the left of x = 0; half a unit of slack is
  // allowed.
  for (const auto& quad : quads) EXPECT_LE(quad.corners[1].x, 0.5f);
  EXPECT_GT(label->width, 100.0f);

  label->pivot = engine::Pivot::Left;
  quads.clear();
  label->Fill(quads);
  for (const auto& quad : quads) EXPECT_GE(quad.corners[0].x, -0.5f);

  // Character cells (for ruby) are in the same local units: the first starts at the left
  // edge, the last ends at the right edge, all within the label's height.
  auto corners = label->GetCharCorners();
  // One cell for each of the nine characters, the space included, although Fill made only eight
  // quads.
  ASSERT_EQ(corners.size(), 9u);
  engine::Rect r = label->localRect();
  EXPECT_NEAR(corners.front().bottomLeft.x, r.xMin(), 0.51f);
  EXPECT_NEAR(corners.back().topRight.x, r.xMax(), 1.0f);
  EXPECT_NEAR(corners.front().topRight.y, r.yMax(), 0.51f);
  EXPECT_NEAR(corners.front().bottomLeft.y, r.yMin(), 1.0f);
  // Index 3 is the space and 4 the plus sign, so the space has to advance the position.
  EXPECT_LT(corners[3].bottomLeft.x, corners[4].bottomLeft.x);
}

TEST(UIDrawerTest, KeyedLabelFollowsTheLanguage) {
  engine::Localization::Clear();
  engine::Localization::LoadCsv("English", "KEY,Text\nOK,Okay\n");
  engine::Localization::LoadCsv("Japanese", "KEY,Text\nOK,了解\n");
  UiTestScene ui;
  auto* label = ui.Add("Label", Vector3(0, 0, 0)).AddComponent<engine::LabelWidget>();
  label->key = "OK";
  label->ProcessText();
  // English is in effect without a SetLanguage call, although Japanese was loaded after it.
  EXPECT_EQ(label->text(), "Okay");
  engine::Localization::SetLanguage("Japanese");
  // The label is processed again after the switch, and the key is looked up anew in the current
  // language.
  label->ProcessText();
  EXPECT_EQ(label->text(), "了解");
  engine::Localization::Clear();
}

}  // namespace
