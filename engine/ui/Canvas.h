// Canvas: the root of a UI, drawn over every camera as one overlay layer, each graphic one
// piece of it (redrawn only where a graphic changed). It scales its content from a reference
// resolution to the screen, and once per frame routes the primary pointer (Input::Pointer) to
// buttons and scroll views: a press on a button and a release over the same button is a click; a
// drag of more than a few pixels inside a scroll view scrolls it and cancels the press, and so does
// a cancelled touch. Buttons outside canvases, on nodes with a collider, are hit through the main
// camera. In ScreenSpaceCamera mode the canvas also places its nodes in the world, on a plane in
// front of its camera, so that colliders on UI nodes are hit by that camera's picks (a panel then
// blocks the canvas behind it). Nested canvases are not supported.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Overlay.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Button;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component, public Overlay {
 public:
  ENGINE_COMPONENT(Canvas)
  int sortingOrder = 0;                      // canvases draw in ascending order
  Vector2 referenceResolution{1080, 1920};   // canvas units of the full screen at scale 1
  float matchWidthOrHeight = 0.5f;           // 0 scales by width, 1 by height
  // When set (> 0) and the screen is wider than tall, the canvas scales by the screen's height
  // against this many canvas units instead, so a layout made for portrait screens keeps a
  // sensible share of a landscape one (its bars would otherwise grow with the width).
  float landscapeReferenceHeight = 0.0f;
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;                   // ScreenSpaceCamera: the camera it stands before
  float planeDistance = 10.0f;               // ScreenSpaceCamera: world units in front of it

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  float ScaleFactor() const;  // pixels per canvas unit
  Rect ScreenRect() const;    // the whole screen, pixels
  // ScreenSpaceCamera: moves every UI node of the canvas to where its rectangle is seen.
  void PlaceNodesInWorld();

  int OverlayOrder() const override { return sortingOrder; }
  bool IsOverlayVisible() const override;
  // Every enabled graphic on an active UI node with something of it unclipped, in draw order.
  void ListOverlay(OverlayPieces& pieces) const override;

  // True when the primary pointer is over a raycast target of any canvas.
  static bool IsPointerOverUi();
  // The button being pressed, or null.
  static Button* PressedButton();
  // True while the pressed button is under the pointer.
  static bool IsPressedPointerOver();
};

}  // namespace engine::ui
