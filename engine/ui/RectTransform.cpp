// Layout rectangles of UI nodes.
#include "engine/ui/RectTransform.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"

#include <algorithm>

namespace engine::ui {

// The search starts at the node itself, so a node holding a Canvas gets its own, and the nearest
// canvas wins.
const Canvas* RectTransform::GetCanvas() const {
  for (const Node* n = GetNode(); n; n = n->GetParent())
    if (const Canvas* c = n->GetComponent<Canvas>()) return c;
  return nullptr;
}

// Recurses up through the parents on every call, keeping no cached result; a canvas node, or a
// parent without a RectTransform, ends the climb with the whole screen.
Rect RectTransform::ScreenRect() const {
  const Canvas* canvas = GetCanvas();
  const float s = canvas ? canvas->ScaleFactor() : 1.0f;
  const Rect screen{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  const Node* node = GetNode();
  if (node->GetComponent<Canvas>()) return screen;
  const Node* parentNode = node->GetParent();
  const RectTransform* pr = parentNode ? parentNode->GetComponent<RectTransform>() : nullptr;
  const GridLayout* grid = parentNode ? parentNode->GetComponent<GridLayout>() : nullptr;
  return RectIn(pr ? pr->ScreenRect() : screen, s, grid, grid ? CellIndex() : 0);
}

// Inactive siblings take no cell, so hiding one moves the later ones up: after one active and one
// hidden sibling, this node gets index 1.
int RectTransform::CellIndex() const {
  const Node* node = GetNode();
  const Node* parentNode = node->GetParent();
  if (!parentNode) return 0;
  int index = 0;
  for (size_t i = 0; i < parentNode->GetChildCount(); ++i) {
    const Node* sibling = parentNode->GetChild(i);
    if (sibling == node) break;
    if (sibling->IsActiveSelf() && sibling->GetComponent<RectTransform>()) ++index;
  }
  return index;
}

Rect RectTransform::RectIn(const Rect& parent, float s, const GridLayout* grid, int cellIndex) const {
  const Node* node = GetNode();
  if (node->GetComponent<Canvas>()) return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  const Vector3 scale = node->GetLocalScale();
  // A cell of the parent's grid: the grid decides the place, the local scale scales it about
  // its centre.
  if (grid && grid->IsEnabled() && node->IsActiveSelf()) {
    const Rect cell = grid->CellRect(cellIndex, parent, s);
    // Anchors, pivot and sizeDelta play no part here: a 100 pixel cell at scale 0.8 gives w = 80,
    // inset by 10 on each side.
    const float w = cell.width * scale.x, h = cell.height * scale.y;
    return {cell.x + (cell.width - w) * 0.5f, cell.y + (cell.height - h) * 0.5f, w, h};
  }
  const float ax0 = parent.x + anchorMin.x * parent.width;
  const float ax1 = parent.x + anchorMax.x * parent.width;
  const float ay0 = parent.y + anchorMin.y * parent.height;
  const float ay1 = parent.y + anchorMax.y * parent.height;
  // The parent is already in pixels, so only the canvas-unit fields are multiplied by s. With
  // equal anchors the span is zero and sizeDelta is the whole size.
  float w = (ax1 - ax0) + sizeDelta.x * s;
  float h = (ay1 - ay0) + sizeDelta.y * s;
  if (const GridLayout* own = node->GetComponent<GridLayout>(); own && own->IsEnabled() && own->fitContent) {
    const Vector2 content = own->ContentSize();
    // Content can only enlarge the rectangle, and does so before the local scale, which then
    // applies to the grown size too.
    w = std::max(w, content.x * s);
    h = std::max(h, content.y * s);
  }
  w *= scale.x;
  h *= scale.y;
  const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * s;
  const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * s;
  // w and h are already scaled, so the pivot point stays put while the edges move around it.
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // Margins 10 left and 30 right give sizeDelta.x = -40 and position -10: in a 400 wide parent at
  // scale 1, the rectangle runs from 10 to 370.
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::AnchorAt(Vector2 anchor, Vector2 size, Vector2 position) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

}  // namespace engine::ui
