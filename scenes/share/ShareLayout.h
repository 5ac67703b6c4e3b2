// ShareLayout: places the parts of the share screen for the shape of the screen. On a tall
// screen the title sits under the header, the work in the middle and the two buttons side by
// side below it; on a wide or nearly square one the work takes the left half and the title and
// the buttons the right, whichever of the two shows the work larger. The work is always the largest
// square that fits its place with margins. It lays out again whenever the screen's size changes (a
// resized window); it draws and decides nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace scenes {

class ShareLayout : public engine::Component {
 public:
  ENGINE_COMPONENT(ShareLayout)
  engine::Ref<engine::Node> title;            // scene
  engine::Ref<engine::Node> note;             // scene
  engine::Ref<engine::Node> imageHolder;      // scene
  engine::Ref<engine::Node> wallpaperButton;  // scene
  engine::Ref<engine::Node> newButton;        // scene

  void OnEnable() override;  // lays out for the screen as it is
  void Update() override;    // and again when its size has changed

  // Lays the parts out for a canvas of that many canvas units.
  void Apply(engine::Vector2 canvasSize);
  // The side of the work's square on a canvas of that size, canvas units.
  static float WorkSide(engine::Vector2 canvasSize);

 private:
  int laidOutWidth = 0;  // screen pixels of the last layout; 0 before the first
  int laidOutHeight = 0;
  void ApplyForScreen();
};

}  // namespace scenes
