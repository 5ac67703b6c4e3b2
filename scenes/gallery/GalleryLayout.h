// GalleryLayout: fits the gallery's grid to the screen: as many columns of cells as the width
// takes (three at least), centred. It lays out again whenever the screen's size changes (a
// resized window). Each time the gallery is shown it gives the title and the hint the language's
// texts from the scene's table holder, and the hint shows only while there are works to hold.
// It draws and decides nothing.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace scenes {

class GalleryLayout : public engine::Component {
 public:
  ENGINE_COMPONENT(GalleryLayout)
  engine::Ref<engine::Node> holder;   // scene: the grid
  engine::Ref<engine::Node> title;    // scene: a label, entry 1
  engine::Ref<engine::Node> hint;     // scene: a label, entry 61
  engine::Ref<engine::Node> noWorks;  // scene: the no-works text; the hint hides while it shows

  static constexpr int kTitleText = 1;
  static constexpr int kHintText = 61;

  void OnEnable() override;  // lays out for the screen as it is, and takes the texts
  void Update() override;    // again when its size has changed; the hint

  // Columns of the grid on a canvas that many units wide.
  static int Columns(float canvasWidth);

 private:
  int laidOutWidth = 0;  // screen pixels of the last layout; 0 before the first
  int laidOutHeight = 0;
  void Apply();
  void TakeTexts();
};

}  // namespace scenes
