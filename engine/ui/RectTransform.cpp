// Layout rectangles of UI nodes.
#include "engine/ui/RectTransform.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

const Canvas* RectTransform::GetCanvas() const {
  for (const Node* n = GetNode(); n; n = n->GetParent())
    if (const Canvas* c = n->GetComponent<Canvas>()) return c;
  return nullptr;
}

Rect RectTransform::ScreenRect() const {
  const Canvas* canvas = GetCanvas();
  const float s = canvas ? canvas->ScaleFactor() : 1.0f;
  Rect parent{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  const Node* node = GetNode();
  if (!node->GetComponent<Canvas>() && node->GetParent()) {
    if (const auto* pr = node->GetParent()->GetComponent<RectTransform>()) parent = pr->ScreenRect();
  }
  if (node->GetComponent<Canvas>()) return parent;
  const float ax0 = parent.x + anchorMin.x * parent.width;
  const float ax1 = parent.x + anchorMax.x * parent.width;
  const float ay0 = parent.y + anchorMin.y * parent.height;
  const float ay1 = parent.y + anchorMax.y * parent.height;
  const Vector3 scale = node->GetLocalScale();
  const float w = ((ax1 - ax0) + sizeDelta.x * s) * scale.x;
  const float h = ((ay1 - ay0) + sizeDelta.y * s) * scale.y;
  const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * s;
  const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * s;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::AnchorAt(Vector2 anchor, Vector2 size, Vector2 position) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

}  // namespace engine::ui
