// The canvas overlay (its graphics listed as pieces), the placing of UI nodes in the world, and
// the routing of the primary pointer to buttons and scroll views.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

namespace {

constexpr float kDragThreshold = 12.0f;  // pixels a press may move before it becomes a scroll

struct PointerRouting {
  uint64_t engine = 0;  // the engine and frame last routed: once per frame however many canvases
  uint64_t frame = 0;
  Ref<Button> pressed;
  Ref<ScrollView> scroll;   // the scroll view under the press
  bool pointerOverUi = false;
  bool pressedOver = false;  // the pointer is still over the pressed button
  bool dragging = false;
  Vector2 pressPoint;
  Vector2 lastPoint;
};

PointerRouting& Routing() {
  static PointerRouting routing;
  return routing;
}

std::vector<Ref<Canvas>>& Canvases() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}

IntRect ToIntRect(const Rect& r) {
  const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  const int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

IntRect Intersect(const IntRect& a, const IntRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Inside(const IntRect& r, Vector2 p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

// Walks a canvas subtree in draw order (pre-order) from the canvas down, giving each node its
// rectangle (computed from its parent's, so the walk is linear in the number of nodes) and the
// clip rectangle of the scroll views around it. Inactive nodes are skipped unless asked for.
using LayoutVisit = std::function<void(const Node*, const Rect&, const IntRect&)>;

void WalkLayout(const Node* n, const Rect& rect, float scale, IntRect clip, bool includeInactive, const LayoutVisit& f) {
  if (!includeInactive && !n->IsActiveSelf()) return;
  if (const ScrollView* sv = n->GetComponent<ScrollView>(); sv && sv->IsEnabled() && n->GetComponent<RectTransform>())
    clip = Intersect(clip, ToIntRect(rect));
  f(n, rect, clip);
  const GridLayout* grid = n->GetComponent<GridLayout>();
  int cell = 0;
  for (size_t i = 0; i < n->GetChildCount(); ++i) {
    const Node* child = n->GetChild(i);
    const RectTransform* rt = child->GetComponent<RectTransform>();
    const int index = cell;
    if (rt && child->IsActiveSelf()) ++cell;
    const Rect childRect = rt ? rt->RectIn(rect, scale, grid, index) : rect;
    WalkLayout(child, childRect, scale, clip, includeInactive, f);
  }
}

void WalkDrawOrder(const Canvas& canvas, const LayoutVisit& f) {
  const Rect screen = canvas.ScreenRect();
  WalkLayout(canvas.GetNode(), screen, canvas.ScaleFactor(),
             {0, 0, static_cast<int>(screen.width), static_cast<int>(screen.height)}, false, f);
}

// The topmost raycast target under p over every canvas, and the nearest button and scroll view
// on it or above it.
struct Hit {
  bool any = false;
  Button* button = nullptr;
  ScrollView* scroll = nullptr;
};

Hit HitTest(Vector2 p) {
  Hit hit;
  std::vector<Canvas*> list;
  for (auto& r : Canvases())
    if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled()) list.push_back(c);
  std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  for (Canvas* c : list) {
    const Graphic* top = nullptr;
    WalkDrawOrder(*c, [&](const Node* n, const Rect& rect, const IntRect& clip) {
      if (!n->GetComponent<RectTransform>() || !Inside(clip, p) || !rect.Contains(p)) return;
      for (const Graphic* g : n->GetComponents<Graphic>())
        if (g->IsEnabled() && g->raycastTarget) top = g;
    });
    if (top) {
      hit.any = true;
      hit.button = top->GetNode()->GetComponentInParent<Button>();
      hit.scroll = top->GetNode()->GetComponentInParent<ScrollView>();
      if (hit.button && !hit.button->IsEnabled()) hit.button = nullptr;
      if (hit.scroll && !hit.scroll->IsEnabled()) hit.scroll = nullptr;
      return hit;
    }
  }
  // No UI under the pointer: a button in the world is hit through its collider, as the main
  // camera sees it (the nearest collider wins, so a button behind another collider is not hit).
  if (const Camera* cam = Camera::Main()) {
    RaycastHit rh;
    if (Physics::RaycastFromScreen(*cam, {p.x, p.y, 0.0f}, cam->farClipPlane, rh))
      if (const Collider* c = rh.collider.Get(); c && !c->GetNode()->GetComponentInParent<RectTransform>()) {
        Button* b = c->GetNode()->GetComponentInParent<Button>();
        if (b && b->IsEnabled()) hit.button = b;
      }
  }
  return hit;
}

void RoutePointer() {
  PointerRouting& r = Routing();
  const Engine* engine = Engine::Current();
  if (r.engine == engine->Serial() && r.frame == engine->FrameIndex()) return;
  if (r.engine != engine->Serial()) r = PointerRouting{};
  r.engine = engine->Serial();
  r.frame = engine->FrameIndex();
  const PrimaryPointer& pointer = Input::Pointer();
  if (pointer.cancelled) {  // the press is over without a click; a scroll ends where it was
    r.pressed.Reset();
    r.pressedOver = false;
    if (ScrollView* sv = r.scroll.Get(); sv && r.dragging) sv->EndDrag();
    r.scroll.Reset();
    r.dragging = false;
    r.pointerOverUi = false;
    return;
  }
  if (!pointer.pressed && !pointer.held && !pointer.released) {  // no walk, no pick
    r.pointerOverUi = false;
    return;
  }
  // A press is hit where it went down and a release where it came up, even when the pointer
  // moved on before the frame began.
  const Vector3 at = pointer.EventPosition();
  const Vector2 p{at.x, at.y};
  const Hit hit = HitTest(p);
  r.pointerOverUi = hit.any;
  if (pointer.pressed) {
    r.pressed = hit.button && hit.button->interactable && hit.button->IsActiveAndEnabled() ? hit.button : nullptr;
    r.pressedOver = static_cast<bool>(r.pressed);
    r.scroll = hit.scroll;
    r.dragging = false;
    r.pressPoint = r.lastPoint = p;
    return;
  }
  if (pointer.held) {
    if (ScrollView* sv = r.scroll.Get()) {
      const Vector2 total = p - r.pressPoint;
      const bool along = (sv->horizontal && std::fabs(total.x) > kDragThreshold) ||
                         (sv->vertical && std::fabs(total.y) > kDragThreshold);
      if (!r.dragging && along) {
        r.dragging = true;
        r.pressed.Reset();  // a scroll is not a click
        r.pressedOver = false;
        sv->BeginDrag();
      }
      if (r.dragging) sv->Drag(p - r.lastPoint, Time::deltaTime);
    }
    if (!r.dragging) r.pressedOver = r.pressed && hit.button == r.pressed.Get();
    r.lastPoint = p;
    return;
  }
  if (pointer.released) {
    Button* b = r.pressed.Get();
    r.pressed.Reset();
    r.pressedOver = false;
    if (ScrollView* sv = r.scroll.Get(); sv && r.dragging) sv->EndDrag();
    r.scroll.Reset();
    r.dragging = false;
    if (b && b == hit.button && b->IsActiveAndEnabled()) b->Click();
  }
}

}  // namespace

void Canvas::OnEnable() {
  auto& list = Canvases();
  std::erase_if(list, [&](const Ref<Canvas>& r) { return r.IsEmpty() || r.Get() == this; });
  list.push_back(this);
  if (RenderSystem* rs = RenderSystem::Current()) rs->AddOverlay(this);
  PlaceNodesInWorld();
}

void Canvas::OnDisable() {
  std::erase_if(Canvases(), [&](const Ref<Canvas>& r) { return r.IsEmpty() || r.Get() == this; });
  if (RenderSystem* rs = RenderSystem::Current()) rs->RemoveOverlay(this);
}

void Canvas::Update() {
  RoutePointer();
  PlaceNodesInWorld();
}

float Canvas::ScaleFactor() const {
  if (landscapeReferenceHeight > 0.0f && Screen::width > Screen::height)
    return static_cast<float>(Screen::height) / landscapeReferenceHeight;
  const float sw = static_cast<float>(Screen::width) / std::max(1.0f, referenceResolution.x);
  const float sh = static_cast<float>(Screen::height) / std::max(1.0f, referenceResolution.y);
  return std::pow(sw, 1.0f - matchWidthOrHeight) * std::pow(sh, matchWidthOrHeight);
}

Rect Canvas::ScreenRect() const {
  return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

void Canvas::PlaceNodesInWorld() {
  if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return;
  const Camera* cam = worldCamera.Get();
  if (!cam || cam->PixelHeight() <= 0) return;
  // The canvas plane: centred on the camera's view, planeDistance in front of it, one canvas
  // unit being as many world units as its pixels cover.
  const float worldPerPixel = 2.0f * cam->orthographicSize / static_cast<float>(cam->PixelHeight());
  const float s = ScaleFactor();
  Node* root = GetNode();
  const Node* camNode = cam->GetNode();
  root->SetPosition(camNode->GetPosition() + camNode->Forward() * planeDistance);
  root->SetRotation(camNode->GetRotation());
  root->SetLocalScale({worldPerPixel * s, worldPerPixel * s, worldPerPixel * s});
  // Each UI node sits at its pivot, relative to its parent's pivot, in the parent's units
  // (rotation of UI nodes is not supported). Inactive nodes are placed too, so that a panel is
  // where it belongs in the frame it is opened.
  const Rect screen = ScreenRect();
  std::vector<Vector2> pivots;  // the pivot of each node on the walk's current path
  std::vector<const Node*> path;
  WalkLayout(root, screen, s, {0, 0, Screen::width, Screen::height}, true,
             [&](const Node* n, const Rect& r, const IntRect&) {
               while (!path.empty() && path.back() != n->GetParent()) {
                 path.pop_back();
                 pivots.pop_back();
               }
               const RectTransform* rt = n->GetComponent<RectTransform>();
               Vector2 pivot{screen.width * 0.5f, screen.height * 0.5f};
               if (n != root && rt) {
                 pivot = {r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y};
                 const Node* parent = n->GetParent();
                 const Vector2 parentPivot = pivots.empty() ? pivot : pivots.back();
                 const Vector3 ps = parent == root ? Vector3{1, 1, 1} : parent->GetLocalScale();
                 Node* mutableNode = const_cast<Node*>(n);  // the walk is over this canvas's own tree
                 mutableNode->SetLocalPosition({(pivot.x - parentPivot.x) / s / std::max(1e-6f, ps.x),
                                                (pivot.y - parentPivot.y) / s / std::max(1e-6f, ps.y),
                                                n->GetLocalPosition().z});
               } else if (n != root && !pivots.empty()) {
                 pivot = pivots.back();
               }
               path.push_back(n);
               pivots.push_back(pivot);
             });
}

bool Canvas::IsOverlayVisible() const { return IsActiveAndEnabled(); }

void Canvas::ListOverlay(OverlayPieces& pieces) const {
  const float s = ScaleFactor();
  WalkDrawOrder(*this, [&](const Node* n, const Rect& r, const IntRect& clip) {
    if (!n->GetComponent<RectTransform>() || clip.IsEmpty()) return;
    for (const Graphic* g : n->GetComponents<Graphic>()) {
      if (!g->IsEnabled()) continue;
      // Its state: everything its quads are built from.
      uint64_t h = 1469598103934665603ull;
      g->HashState(h);
      HashMix(h, r.x);
      HashMix(h, r.y);
      HashMix(h, r.width);
      HashMix(h, r.height);
      HashMix(h, s);
      HashMix(h, static_cast<uint64_t>(static_cast<uint32_t>(clip.x)) << 32 |
                     static_cast<uint32_t>(clip.y));
      HashMix(h, static_cast<uint64_t>(static_cast<uint32_t>(clip.width)) << 32 |
                     static_cast<uint32_t>(clip.height));
      if (std::vector<OverlayQuad>* quads = pieces.Add(g->GetInstanceId(), h))
        g->BuildQuads(r, s, clip, *quads);
    }
  });
}

bool Canvas::IsPointerOverUi() { return Routing().pointerOverUi; }
bool Canvas::IsPressedPointerOver() { return Routing().pressedOver; }
Button* Canvas::PressedButton() { return Routing().pressed.Get(); }

}  // namespace engine::ui
