// FullScreenLayout: places the parts of the full-screen viewer for the shape of the screen. On a
// tall screen the work sits under the header and its three buttons side by side below it; on a
// wide or nearly square one the work takes the left part and the buttons stand in a column on
// the right, whichever of the two shows the work larger. The work is always the largest square
// that fits its place with margins, and the loader takes the same place. It lays out again
// whenever the screen's size changes (a resized window); it draws and decides nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace scenes {

class FullScreenLayout : public engine::Component {
 public:
  ENGINE_COMPONENT(FullScreenLayout)
  engine::Ref<engine::Node> imageHolder;      // scene
  engine::Ref<engine::Node> tempLoader;       // scene
  engine::Ref<engine::Node> continueButton;   // scene
  engine::Ref<engine::Node> wallpaperButton;  // scene
  engine::Ref<engine::Node> deleteButton;     // scene
  engine::Ref<engine::Node> dialogPanel;      // scene: the delete dialog's panel

  void OnEnable() override;  // lays out for the screen as it is
  void Update() override;    // and again when its size has changed

  // Lays the parts out for a canvas of that many canvas units.
  void Apply(engine::Vector2 canvasSize);
  // The side of the work's square on a canvas of that size, canvas units.
  static float WorkSide(engine::Vector2 canvasSize);
  // True when the canvas takes the wide layout (the buttons in a column beside the work).
  static bool IsWide(engine::Vector2 canvasSize);

 private:
  int laidOutWidth = 0;  // screen pixels of the last layout; 0 before the first
  int laidOutHeight = 0;
  void ApplyForScreen();
};

}  // namespace scenes
