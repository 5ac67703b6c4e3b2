// StartLayout: places the parts of the title screen for the shape of the screen. On a tall
// screen the app's name sits at the top, the mandala below it and the three buttons in a row at
// the bottom; on a wide one the mandala takes the left part and the name and the buttons the
// right. The mandala is the largest that fits its place with margins. It lays out again whenever
// the screen's size changes (a resized window); it draws and decides nothing. The loader and the
// quit dialog stay centred and need no layout.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace scenes {

class TitleMandala;

class StartLayout : public engine::Component {
 public:
  ENGINE_COMPONENT(StartLayout)
  engine::Ref<engine::Node> title;           // scene
  engine::Ref<engine::Node> startButton;     // scene
  engine::Ref<engine::Node> myWorksButton;   // scene
  engine::Ref<engine::Node> settingsButton;  // scene
  engine::Ref<TitleMandala> mandala;         // scene
  engine::Ref<engine::Camera> camera;        // scene: the camera that shows the mandala

  void OnEnable() override;  // lays out for the screen as it is
  void Update() override;    // and again when its size has changed

  // Where the mandala goes on a canvas of that size: its centre from the lower-left corner and
  // its radius, canvas units.
  struct Circle {
    engine::Vector2 centre;
    float radius;
  };
  static Circle MandalaPlace(engine::Vector2 canvasSize);
  static bool IsWide(engine::Vector2 canvasSize);
  // Lays the buttons and the title out for a canvas of that size.
  void Apply(engine::Vector2 canvasSize);

 private:
  int laidOutWidth = 0;  // screen pixels of the last layout; 0 before the first
  int laidOutHeight = 0;
  void ApplyForScreen();
};

}  // namespace scenes
