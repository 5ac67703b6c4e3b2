// ui::ScrollView: a viewport (its node's rectangle) that shows part of a larger content node
// and scrolls it when the pointer drags inside it; drawing and pointer hits are clipped to the
// viewport. A drag that moves more than a few pixels becomes a scroll and cancels the press of
// the button under it; a short press stays a click. Content keeps its position when hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class ScrollView : public Component {
 public:
  ENGINE_COMPONENT(ScrollView)
  Ref<Node> content;          // the scrolled node, a child of the viewport
  bool horizontal = true;
  bool vertical = false;
  float decelerationRate = 0.135f;  // velocity left after one second of coasting

  void Update() override;
  // Moves the content by a pixel delta, kept within the content's extent.
  void ScrollBy(Vector2 pixels);
  void ScrollToStart();
  Vector2 Offset() const;  // the content's position, canvas units
  // Called by the pointer routing while this view is being dragged.
  void BeginDrag();
  void Drag(Vector2 pixelDelta, float seconds);
  void EndDrag();
  bool IsDragging() const { return dragging_; }

 private:
  Vector2 velocity_{0, 0};  // pixels per second while coasting
  bool dragging_ = false;
};

}  // namespace engine::ui
