// Cell rectangles of a grid, computed from the sibling order when asked.
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

int GridLayout::LaidOutChildCount() const {
  int n = 0;
  const Node* node = GetNode();
  for (size_t i = 0; i < node->GetChildCount(); ++i)
    if (node->GetChild(i)->IsActiveSelf() && node->GetChild(i)->GetComponent<RectTransform>()) ++n;
  return n;
}

void GridLayout::GridShape(int n, int& columns, int& rows) const {
  const int k = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedRowCount) {
    rows = std::min(k, std::max(1, n));
    columns = (n + k - 1) / k;
  } else {
    columns = std::min(k, std::max(1, n));
    rows = (n + k - 1) / k;
  }
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
}

Vector2 GridLayout::ContentSize() const {
  int columns = 0, rows = 0;
  const int n = LaidOutChildCount();
  GridShape(n, columns, rows);
  if (n == 0) return {paddingLeft * 2.0f, paddingTop * 2.0f};
  return {paddingLeft * 2.0f + columns * cellSize.x + std::max(0, columns - 1) * spacing.x,
          paddingTop * 2.0f + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

Rect GridLayout::CellRect(int index, const Rect& parent, float scale) const {
  // A cell's place follows from its index alone: no count of the children (which would make a
  // walk over n cells cost n squared).
  int col = 0, row = 0;
  // A fixed row count fills column by column (a horizontal strip of rows), a fixed column count
  // fills row by row.
  if (constraint == GridConstraint::FixedRowCount) {
    const int k = std::max(1, constraintCount);
    col = index / k;
    row = index % k;
  } else {
    const int k = std::max(1, constraintCount);
    row = index / k;
    col = index % k;
  }
  const float x = parent.x + (paddingLeft + col * (cellSize.x + spacing.x)) * scale;
  const float top = parent.y + parent.height - (paddingTop + row * (cellSize.y + spacing.y)) * scale;
  return {x, top - cellSize.y * scale, cellSize.x * scale, cellSize.y * scale};
}

}  // namespace engine::ui
