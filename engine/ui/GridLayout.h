// ui::GridLayout: lays out the active children of its node in a grid of equal cells, in
// sibling order, row by row (or column by column). With fitContent the node's own rectangle
// takes the size the cells need, which is what a scroll view's content wants. Layout is a pure
// function of the tree: a child's rectangle is computed when asked, nothing is stored.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

enum class GridAxis { Horizontal, Vertical };  // which way cells are filled first
enum class GridConstraint { FixedRowCount, FixedColumnCount };

class GridLayout : public Component {
 public:
  ENGINE_COMPONENT(GridLayout)
  Vector2 cellSize{150, 150};   // canvas units
  Vector2 spacing{0, 0};        // canvas units between cells (horizontal, vertical)
  float paddingLeft = 0.0f;
  float paddingTop = 0.0f;
  GridConstraint constraint = GridConstraint::FixedRowCount;
  int constraintCount = 1;      // rows (FixedRowCount) or columns (FixedColumnCount)
  bool fitContent = true;       // the node's rectangle fits its cells

  bool WantsUpdate() const override { return false; }
  int LaidOutChildCount() const;
  // Rows and columns for n cells.
  void GridShape(int n, int& columns, int& rows) const;
  // The size (canvas units) the cells need, padding included.
  Vector2 ContentSize() const;
  // The pixel rectangle of cell `index` in a grid whose node rectangle is `parent`.
  Rect CellRect(int index, const Rect& parent, float scale) const;
};

}  // namespace engine::ui
