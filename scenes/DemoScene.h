// DemoScene: the engine demo, registered as the scene "Demo". A dark canvas with a main
// orthographic camera; a pickable quad ("PickQuad") that changes colour when clicked; a glowing
// additive line strip ("Trail") that follows the pointer while it is held; a star sticker
// ("Sticker", a round disc when the picture is missing) that pulses and turns every 0.5 s from a
// frame task; and a UI button ("ClearButton",
// labelled "Clear") that clears the trail. It shows engine features working together; it is
// not part of the drawing app and knows nothing of brushes or copies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
class LineStrip;
class MeshRenderer;
class Node;
}  // namespace engine

namespace scenes {

class DemoScene : public engine::Component {
 public:
  ENGINE_COMPONENT(DemoScene)
  static constexpr float kPulseSeconds = 0.5f;     // app time between pulses of the sticker
  static constexpr float kMinPointSpacing = 0.02f;  // world units between trail points

  // Builds the scene's nodes; the scene manager calls it on load.
  static void Build(engine::Engine& engine);

  // Set in the scene.
  engine::Ref<engine::LineStrip> trail;
  engine::Ref<engine::MeshRenderer> quad;
  engine::Ref<engine::Node> sticker;

  void Start() override;
  void Update() override;
  void DumpState(nlohmann::json& node) const override;

  void ClearTrail();
  void NextQuadColor();
  int QuadColorIndex() const { return quadColorIndex_; }
  int PulseCount() const { return pulseCount_; }

 private:
  engine::Task Pulse();
  int quadColorIndex_ = 0;
  int pulseCount_ = 0;
  bool drawing_ = false;  // the pointer went down on the canvas and is still held
};

}  // namespace scenes
