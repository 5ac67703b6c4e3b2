// TitleMandala: the start scene's emblem, glowing line strips in rotated copies around the
// node, turning slowly. The builder makes the strips (points in the node's space, at a radius
// of one); this component gives them their size and turns the node, a small step at a time so
// that an idle title screen costs a few frames a second rather than every frame. It draws
// nothing itself and reads no input.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"

namespace engine {
class LineStrip;
class Material;
class Node;
}  // namespace engine

namespace scenes {

class TitleMandala : public engine::Component {
 public:
  ENGINE_COMPONENT(TitleMandala)
  float turnSpeed = 4.0f;            // degrees per second of app time, anticlockwise
  float stepSeconds = 1.0f / 20.0f;  // the turn moves on this often
  float radius = 2.5f;               // world units of the outer ring

  void OnEnable() override;  // takes its size and starts turning

  // Sizes the emblem: the node's scale and every strip's width follow the radius.
  void SetRadius(float worldRadius);
  // The angle, degrees, at an app time.
  float AngleAt(double seconds) const;
  // Makes the strips under node: copies rotated evenly, each a petal, an inner loop and a piece
  // of the outer ring, and a dot at the centre. Returns the component, on node.
  static TitleMandala* Build(engine::Node* node, engine::Material* glow);
  static constexpr int kCopies = 12;

 private:
  struct Strip {
    engine::Ref<engine::LineStrip> strip;
    float width = 0.0f;  // at a radius of one
  };
  std::vector<Strip> strips;
  engine::Task Turn();
};

}  // namespace scenes
