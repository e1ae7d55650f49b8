/*
 * Checks the three components that place other objects: a grid of equal cells, a table that fits
 * its cells to the widgets, and an anchor tied to a side of the screen or of a widget. Positions
 * are compared in local units with y pointing up, so later rows have more negative y. The screen
 * is 640 by 960 with its origin in the centre. Layout happens either in a scene step or at once
 * through Reposition.
 */
#include <gtest/gtest.h>

#include "engine/ui/WidgetAnchor.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/TableLayout.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Vector3;

TEST(UIGridTest, FillsLinesOfCellsWhenAsked) {
  UiTestScene ui;
  engine::GameObject& gridObject = ui.Add("Grid", Vector3(0, 0, 0));
  auto* grid = gridObject.AddComponent<engine::GridLayout>();
  grid->cellWidth = 100;
  grid->cellHeight = 50;
  grid->maxPerLine = 2;
  grid->sorted = true;
  // The names are added out of order and one item is inactive: sorting must give a, b, c, d, and
  // the hidden one must not take up a cell.
  for (const char* name : {"c", "a", "hidden", "b", "d"}) {
    engine::GameObject& item = ui.Add(name, Vector3(0, 0, 7), &gridObject.transform());
    if (std::string(name) == "hidden") item.SetActive(false);
  }
  EXPECT_EQ(gridObject.transform().Find("a")->localPosition, Vector3(0, 0, 7));  // not until asked
  grid->repositionNow = true;
  ui.Step();
  EXPECT_EQ(gridObject.transform().Find("a")->localPosition, Vector3(0, 0, 7));
  EXPECT_EQ(gridObject.transform().Find("b")->localPosition, Vector3(100, 0, 7));
  // Two cells fit on a line, so c is the third item and starts the second line: x = 0, y = -50.
  // The z of 7 is left alone.
  EXPECT_EQ(gridObject.transform().Find("c")->localPosition, Vector3(0, -50, 7));
  EXPECT_EQ(gridObject.transform().Find("d")->localPosition, Vector3(100, -50, 7));

  grid->arrangement = engine::GridLayout::Arrangement::Vertical;
  grid->Reposition();
  // Vertical fills downwards first, so b now sits under a, and c opens the next column at x = 100.
  EXPECT_EQ(gridObject.transform().Find("b")->localPosition, Vector3(0, -50, 7));
  EXPECT_EQ(gridObject.transform().Find("c")->localPosition, Vector3(100, 0, 7));
}

TEST(UITableTest, SizesColumnsAndRowsToTheirWidgets) {
  UiTestScene ui;
  engine::GameObject& tableObject = ui.Add("Table", Vector3(0, 0, 0));
  auto* table = tableObject.AddComponent<engine::TableLayout>();
  table->columns = 2;
  table->padding = engine::Vector2(5, 5);
  auto add = [&](const char* name, float w, float h, engine::Pivot pivot) {
    auto* widget = ui.Add(name, Vector3(0, 0, 0), &tableObject.transform()).AddComponent<engine::Widget>();
    widget->SetDimensions(w, h);
    widget->pivot = pivot;
    return widget;
  };
  auto* wide = add("wide", 200, 40, engine::Pivot::TopLeft);
  auto* tall = add("tall", 50, 100, engine::Pivot::Center);
  auto* below = add("below", 30, 30, engine::Pivot::TopLeft);
  table->Reposition();
  // The padding applies on both sides of a cell: the first column is 200 + 2 * 5 = 210 wide and
  // the first row, set by its tallest widget, is 100 + 2 * 5 = 110 high.
  EXPECT_EQ(wide->transform().localPosition, Vector3(5, -5, 0));
  // A centred pivot adds half the widget's size: x = 210 + 5 + 25 = 240, y = -5 - 50 = -55.
  EXPECT_EQ(tall->transform().localPosition, Vector3(210 + 5 + 25, -5 - 50, 0));  // after the 200-wide column
  EXPECT_EQ(below->transform().localPosition, Vector3(5, -110 - 5, 0));        // under the 100-high row
}

TEST(UIAnchorTest, StaysAtItsSideOfTheScreenOrOfAWidget) {
  UiTestScene ui;
  engine::GameObject& top = ui.Add("Title", Vector3(0, 0, 50));
  auto* anchor = top.AddComponent<engine::WidgetAnchor>();
  anchor->side = engine::Pivot::Top;
  anchor->pixelOffset = engine::Vector2(0, -70);
  ui.Step();
  EXPECT_NEAR(top.transform().localPosition.x, 0.0f, 1e-3f);
  EXPECT_NEAR(top.transform().localPosition.y, 480.0f - 70.0f, 1e-3f);
  EXPECT_FLOAT_EQ(top.transform().localPosition.z, 50.0f);

  anchor->side = engine::Pivot::BottomRight;
  anchor->relativeOffset = engine::Vector2(-0.25f, 0.5f);
  anchor->pixelOffset = engine::Vector2();
  anchor->Reposition();
  // The relative offset is a fraction of the screen: -0.25 * 640 = -160 from the right edge at
  // 320, and 0.5 * 960 = 480 up from the bottom at -480, which gives 0.
  EXPECT_NEAR(top.transform().localPosition.x, 320.0f - 160.0f, 1e-3f);
  EXPECT_NEAR(top.transform().localPosition.y, 0.0f, 1e-3f);

  auto* box = ui.Add("Box", Vector3(100, 100, 0)).AddComponent<engine::Widget>();
  box->SetDimensions(200, 100);
  anchor->container = box;
  anchor->side = engine::Pivot::Left;
  anchor->relativeOffset = engine::Vector2();
  anchor->Reposition();
  // The box is 200 wide and centred on x = 100, so its left side is at 100 - 100 = 0, and its
  // middle height is 100.
  EXPECT_NEAR(top.transform().localPosition.x, 0.0f, 1e-3f);
  EXPECT_NEAR(top.transform().localPosition.y, 100.0f, 1e-3f);
}

}  // namespace
