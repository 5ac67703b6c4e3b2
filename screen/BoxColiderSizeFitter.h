// BoxColiderSizeFitter: makes its node's pick collider as wide as the node's laid-out rectangle,
// in canvas units, each time the node is enabled: at the end of that frame, after layout, the
// box becomes (rectangle width, its own height, 0). It never follows later layout changes and
// never touches the height.
#pragma once

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class BoxCollider;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace screen {

class BoxColiderSizeFitter : public engine::Component {
 public:
  ENGINE_COMPONENT(BoxColiderSizeFitter)
  void OnEnable() override;  // takes the rectangle and collider and starts FindWidth

  // The refit task: waits for the end of the frame, then sets the collider's size.
  engine::Task FindWidth();

 private:
  engine::Ref<engine::ui::RectTransform> rect;  // the node's own rectangle
  engine::Ref<engine::BoxCollider> boxColider;  // the node's own box collider
};

}  // namespace screen
