/*
 * Lays children out as a grid in two passes: the first measures them and finds the size of each
 * column and row, the second walks the cells and sets local positions. Update does this only on
 * request through repositionNow, which Reposition clears.
 */
#include "engine/ui/TableLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

struct Cell {
  Transform* child;
  Vector2 size;
  Vector2 pivot;
};

}  // namespace

void TableLayout::Reposition() {
  repositionNow = false;
  std::vector<Cell> cells;
  for (Transform* child : transform().children()) {
    if (hideInactive && !child->gameObject().activeSelf()) continue;
    const Widget* widget = child->gameObject().GetComponent<Widget>();
    // The child's own scale counts towards its size. A child without a widget measures zero but
    // still takes a cell.
    Vector2 size = widget ? Vector2(widget->width * child->localScale.x, widget->height * child->localScale.y) : Vector2();
    cells.push_back({child, size, widget ? widget->pivotOffset() : Vector2(0.5f, 0.5f)});
  }
  if (sorted) {
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a, const Cell& b) { return a.child->gameObject().name < b.child->gameObject().name; });
  }
  // At least 1, so a table without children does not divide by zero below.
  std::size_t perRow = columns > 0 ? static_cast<std::size_t>(columns) : std::max<std::size_t>(cells.size(), 1);
  // Rounds up: 7 cells in rows of 3 need (7 + 2) / 3 = 3 rows.
  std::size_t rows = (cells.size() + perRow - 1) / perRow;
  std::vector<float> columnWidths(perRow, 0.0f);
  std::vector<float> rowHeights(rows, 0.0f);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    columnWidths[i % perRow] = std::max(columnWidths[i % perRow], cells[i].size.x);
    rowHeights[i / perRow] = std::max(rowHeights[i / perRow], cells[i].size.y);
  }
  float top = 0.0f;
  for (std::size_t row = 0; row < rows; ++row) {
    float left = 0.0f;
    for (std::size_t column = 0; column < perRow; ++column) {
      std::size_t index = row * perRow + column;
      if (index >= cells.size()) break;
      const Cell& cell = cells[index];
      // The child's upper-left corner goes to the cell's upper-left corner, inside the padding.
      float x = left + padding.x + cell.pivot.x * cell.size.x;
      // With padding 5, height 40 and pivot 0.5, a first-row child sits at y = -25, its top edge
      // at -5.
      float y = top - padding.y - (1.0f - cell.pivot.y) * cell.size.y;
      cell.child->localPosition = Vector3(x, y, cell.child->localPosition.z);
      left += columnWidths[column] + 2.0f * padding.x;
    }
    top -= rowHeights[row] + 2.0f * padding.y;
  }
}

void TableLayout::Update() {
  if (repositionNow) Reposition();
}

}  // namespace engine
