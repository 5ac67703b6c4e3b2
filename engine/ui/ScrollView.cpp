// Scrolling a content node within its viewport: drags, coasting and the limits.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Vector2 ScrollView::Offset() const {
  const Node* c = content.Get();
  const RectTransform* rt = c ? c->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->anchoredPosition : Vector2{};
}

void ScrollView::ScrollBy(Vector2 pixels) {
  Node* c = content.Get();
  RectTransform* crt = c ? c->GetComponent<RectTransform>() : nullptr;
  const RectTransform* vrt = GetNode()->GetComponent<RectTransform>();
  if (!crt || !vrt) return;
  const Canvas* canvas = vrt->GetCanvas();
  const float s = canvas ? canvas->ScaleFactor() : 1.0f;
  if (s <= 0.0f) return;
  Vector2 p = crt->anchoredPosition;
  if (horizontal) p.x += pixels.x / s;
  if (vertical) p.y += pixels.y / s;
  crt->anchoredPosition = p;
  // Keep the content over the viewport: its start edge no further right/down than the
  // viewport's, its far edge no further left/up (a content smaller than the viewport rests at
  // the start).
  const Rect view = vrt->ScreenRect();
  const Rect r = crt->ScreenRect();
  Vector2 fix{0, 0};
  if (horizontal) {
    if (r.width <= view.width || r.x > view.x) fix.x = view.x - r.x;
    else if (r.x + r.width < view.x + view.width) fix.x = view.x + view.width - (r.x + r.width);
  }
  if (vertical) {
    const float top = r.y + r.height, vtop = view.y + view.height;
    if (r.height <= view.height || top < vtop) fix.y = vtop - top;
    else if (r.y > view.y) fix.y = view.y - r.y;
  }
  crt->anchoredPosition = {crt->anchoredPosition.x + fix.x / s, crt->anchoredPosition.y + fix.y / s};
  if (fix.x != 0.0f) velocity_.x = 0.0f;
  if (fix.y != 0.0f) velocity_.y = 0.0f;
}

void ScrollView::ScrollToStart() {
  ScrollBy({1e9f, -1e9f});
}

void ScrollView::BeginDrag() {
  dragging_ = true;
  velocity_ = {0, 0};
}

void ScrollView::Drag(Vector2 d, float seconds) {
  ScrollBy(d);
  if (seconds > 0.0f) {
    // A smoothed estimate of the finger's speed, for coasting after the release.
    const Vector2 v{d.x / seconds, d.y / seconds};
    velocity_ = {velocity_.x * 0.5f + v.x * 0.5f, velocity_.y * 0.5f + v.y * 0.5f};
  }
}

void ScrollView::EndDrag() { dragging_ = false; }

void ScrollView::Update() {
  if (dragging_) return;
  const float dt = Time::deltaTime;
  if (dt <= 0.0f || (std::fabs(velocity_.x) < 5.0f && std::fabs(velocity_.y) < 5.0f)) {
    velocity_ = {0, 0};
    return;
  }
  ScrollBy({velocity_.x * dt, velocity_.y * dt});
  const float k = std::pow(decelerationRate, dt);
  velocity_ = {velocity_.x * k, velocity_.y * k};
}

}  // namespace engine::ui
