// NavigationDotsControler: the row of page dots under the colour dialog's swatches, one dot per
// palette page, the shown page's dot larger and with its own picture. It builds the dots once,
// before its first frame, and then only changes their pictures and scales; it does not page
// (the palette controller does, and calls SetButtonForCurrentPallete after each arrow tap).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace drawing {

class ColorPalletteControler;
class DrawSim;

class NavigationDotsControler : public engine::Component {
 public:
  ENGINE_COMPONENT(NavigationDotsControler)
  engine::Ref<ColorPalletteControler> colorControler;  // scene: gives the page count
  engine::Ref<DrawSim> drawSimScript;                  // scene: gives the shown page
  engine::Ref<engine::Node> navigationButton;          // scene: the dot template; its first
                                                       //   child carries a SpriteRenderer
  engine::Ref<engine::Node> navigationButtonsHolder;   // scene: parent of the dots
  float xCoorStart = -2.0f;                          // world x of the next dot built; +0.19 per dot
  engine::Ref<engine::Sprite> choosenPalleteButton;  // scene: the shown page's dot picture
  engine::Ref<engine::Sprite> normalPalleteButton;   // scene: every other dot's picture

  // One dot per page, then the shown page's dot marked. The palette must be built by then: the
  // stroke engine builds it in its Start, so this component belongs inside the colour dialog,
  // which is closed at first and so starts this one only when it first opens.
  void Start() override;

  // Dot "Element"+buttonIndex at world (xCoorStart, -1, 0) under navigationButtonsHolder.
  void CreateNavigationButtons(int buttonIndex);
  // Every dot: normal picture, scale (0.3, 0.3, 1); the shown page's dot: the chosen picture,
  // scale (0.5, 0.5, 1).
  void SetButtonForCurrentPallete();

 private:
  int PageCount() const;
  int ShownPage() const;
};

}  // namespace drawing
