// The canvas overlay and the routing of the primary pointer to buttons.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

struct PointerRouting {
  uint64_t frame = 0;
  Ref<Button> pressed;
  bool pointerOverUi = false;
  bool pressedOver = false;  // the pointer is still over the pressed button
};

PointerRouting& Routing() {
  static PointerRouting routing;
  return routing;
}

std::vector<Ref<Canvas>>& Canvases() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}

// Walks a canvas subtree in draw order (pre-order), skipping inactive nodes.
template <typename F>
void WalkDrawOrder(const Node* n, F&& f) {
  if (!n->IsActiveSelf()) return;
  f(n);
  for (size_t i = 0; i < n->GetChildCount(); ++i) WalkDrawOrder(n->GetChild(i), f);
}

// The topmost raycast target under p, over every canvas: the button it belongs to (the nearest
// one on it or above it), and whether anything was hit.
Button* HitTest(Vector2 p, bool& anyHit) {
  anyHit = false;
  std::vector<Canvas*> list;
  for (auto& r : Canvases())
    if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled()) list.push_back(c);
  std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  for (Canvas* c : list) {
    const Graphic* top = nullptr;
    WalkDrawOrder(c->GetNode(), [&](const Node* n) {
      for (const Graphic* g : n->GetComponents<Graphic>()) {
        if (!g->IsEnabled() || !g->raycastTarget) continue;
        const RectTransform* rt = n->GetComponent<RectTransform>();
        if (!rt) continue;
        if (rt->ScreenRect().Contains(p)) top = g;
      }
    });
    if (top) {
      anyHit = true;
      return top->GetNode()->GetComponentInParent<Button>();
    }
  }
  return nullptr;
}

bool PrimaryPointer(Vector2& pos, bool& down, bool& held, bool& up) {
  down = Input::GetMouseButtonDown(0);
  held = Input::GetMouseButton(0);
  up = Input::GetMouseButtonUp(0);
  const Vector3 m = Input::MousePosition();
  pos = {m.x, m.y};
  if (!down && !held && !up && Input::TouchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    pos = t.position;
    down = t.phase == TouchPhase::Began;
    up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    held = !down && !up;
  }
  return down || held || up;
}

void RoutePointer() {
  PointerRouting& r = Routing();
  if (r.frame == Time::frameCount) return;
  r.frame = Time::frameCount;
  Vector2 p;
  bool down = false, held = false, up = false;
  const bool active = PrimaryPointer(p, down, held, up);
  bool anyHit = false;
  Button* over = HitTest(p, anyHit);
  r.pointerOverUi = anyHit && active;
  if (down) {
    r.pressed = over && over->interactable && over->IsActiveAndEnabled() ? over : nullptr;
    r.pressedOver = static_cast<bool>(r.pressed);
  } else if (held) {
    r.pressedOver = r.pressed && over == r.pressed.Get();
  }
  if (up) {
    Button* b = r.pressed.Get();
    r.pressed.Reset();
    r.pressedOver = false;
    if (b && b == over && b->IsActiveAndEnabled()) b->Click();
  }
}

}  // namespace


void Canvas::OnEnable() {
  auto& list = Canvases();
  std::erase_if(list, [&](const Ref<Canvas>& r) { return r.IsEmpty() || r.Get() == this; });
  list.push_back(this);
  if (RenderSystem* rs = RenderSystem::Current()) rs->AddOverlay(this);
}

void Canvas::OnDisable() {
  std::erase_if(Canvases(), [&](const Ref<Canvas>& r) { return r.IsEmpty() || r.Get() == this; });
  if (RenderSystem* rs = RenderSystem::Current()) rs->RemoveOverlay(this);
}

void Canvas::Update() { RoutePointer(); }

float Canvas::ScaleFactor() const {
  const float sw = static_cast<float>(Screen::width) / std::max(1.0f, referenceResolution.x);
  const float sh = static_cast<float>(Screen::height) / std::max(1.0f, referenceResolution.y);
  return std::pow(sw, 1.0f - matchWidthOrHeight) * std::pow(sh, matchWidthOrHeight);
}

Rect Canvas::ScreenRect() const {
  return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

bool Canvas::IsOverlayVisible() const { return IsActiveAndEnabled(); }

uint64_t Canvas::OverlayRevision() const {
  uint64_t h = 1469598103934665603ull;
  HashMix(h, static_cast<uint64_t>(Screen::width) << 20 | static_cast<uint64_t>(Screen::height));
  WalkDrawOrder(GetNode(), [&](const Node* n) {
    HashMix(h, n->GetInstanceId());
    const Graphic* any = nullptr;
    for (const Graphic* g : n->GetComponents<Graphic>()) {
      if (!g->IsEnabled()) continue;
      any = g;
      g->HashState(h);
    }
    if (any) {
      if (const RectTransform* rt = n->GetComponent<RectTransform>()) {
        const Rect r = rt->ScreenRect();
        HashMix(h, r.x);
        HashMix(h, r.y);
        HashMix(h, r.width);
        HashMix(h, r.height);
      }
    }
  });
  return h;
}

void Canvas::DrawOverlay(engine::Image& target) const {
  const float s = ScaleFactor();
  WalkDrawOrder(GetNode(), [&](const Node* n) {
    const RectTransform* rt = n->GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->ScreenRect();
    for (const Graphic* g : n->GetComponents<Graphic>())
      if (g->IsEnabled()) g->Draw(target, r, s);
  });
}

bool Canvas::IsPointerOverUi() { return Routing().pointerOverUi; }
bool Canvas::IsPressedPointerOver() { return Routing().pressedOver; }
Button* Canvas::PressedButton() { return Routing().pressed.Get(); }

}  // namespace engine::ui
