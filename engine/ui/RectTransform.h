// RectTransform: the layout rectangle of a UI node, placed against its parent's rectangle (or
// the whole screen for the node that holds the Canvas) by anchors, pivot, anchored position and
// size, the way scene editors lay out UI. Sizes and positions are canvas units, which the
// canvas's scale factor turns into pixels. The node's local scale scales the rectangle about its
// pivot; rotation is not supported for UI.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;
class GridLayout;

class RectTransform : public Component {
 public:
  ENGINE_COMPONENT(RectTransform)
  Vector2 anchorMin{0.5f, 0.5f};   // 0..1 of the parent rectangle
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};       // 0..1 of this rectangle
  Vector2 anchoredPosition{0, 0};  // canvas units, pivot relative to the anchor reference point
  Vector2 sizeDelta{100, 100};     // canvas units added to the anchor box size

  bool WantsUpdate() const override { return false; }
  // The rectangle in screen pixels, lower-left origin (walks up to the canvas).
  Rect ScreenRect() const;
  // The same from the parent's rectangle: for walks from the canvas down, which know it.
  // parentGrid is the parent's grid layout (or null) and cellIndex this node's place in it.
  Rect RectIn(const Rect& parent, float scale, const GridLayout* parentGrid, int cellIndex) const;
  // This node's place among the children its parent's grid lays out.
  int CellIndex() const;
  // Stretches to fill the parent with the given margins (canvas units).
  void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Anchors at one point of the parent (0..1) with a fixed size, pivot at the same point.
  void AnchorAt(Vector2 anchor, Vector2 size, Vector2 position = {0, 0});
  // The canvas that lays this node out, or null.
  const Canvas* GetCanvas() const;
};

}  // namespace engine::ui
