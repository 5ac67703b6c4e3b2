// DrawLine: a minimal drawing tool, independent of the stroke engine: one green line that follows
// the pointer while mouse button 0 is held, started afresh on every press. A point equal to any
// earlier point of the line is not added again.
#pragma once

#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class LineStrip;
}

namespace drawing {

class DrawLine : public engine::Component {
 public:
  ENGINE_COMPONENT(DrawLine)
  engine::Ref<engine::LineStrip> line;   // added to this node when the component is created
  bool isMousePressed = false;
  std::vector<engine::Vector3> pointsList;
  engine::Vector3 mousePos;              // the last pointer point, z = 0

  void Awake() override;
  void Update() override;

 private:
  struct PointHash {
    size_t operator()(const engine::Vector3& p) const;
  };
  // The same points as pointsList, to find an earlier equal point without a linear search.
  std::unordered_set<engine::Vector3, PointHash> seen_;
};

}  // namespace drawing
