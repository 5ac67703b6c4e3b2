// SetBackgroundElements: the background chooser. When created it builds one button per entry of
// the colour list under setBackgroundColor (the last entry is always the pipette, which opens the
// colour picker for the background); a choice paints the background plane, marks the chosen
// element and closes the footer panel. It stores nothing: the picked colour is written under
// "lastBackgroundColor" by the picker dialog and only read here.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Node;
}

namespace screen {
class FooterController;
class HudControls;
}  // namespace screen

namespace tools {

class SetBackgroundElements : public engine::Component {
 public:
  ENGINE_COMPONENT(SetBackgroundElements)
  static inline const std::string kLastBackgroundColorKey = "lastBackgroundColor";

  // Template of an element: a ui::Button on the root, child 0 the mark ui::Image, child 1 the
  // swatch ui::Image.
  engine::Ref<engine::Node> backgroundElement;
  // Colours as "RRGGBBAA"; the last entry is the pipette and never used as a colour.
  std::vector<std::string> backgroundColorStringValue{
      "000000FF", "252525FF", "072207FF", "280202FF", "19092aFF",
      "81b0dcFF", "cda3fcFF", "fefdc3FF", "FFFFFFFF", "FFFFFFFF"};
  engine::Ref<engine::Node> setBackgroundColor;  // scene: parent of the elements; element i is
                                                 //   its child i
  engine::Ref<engine::Sprite> selectedColor;     // scene: the selection mark
  engine::Ref<engine::Sprite> pippete;           // scene: the pipette icon
  engine::Ref<screen::HudControls> hudController;  // the screen controller
  // scene: the background plane behind the strokes. Its colour is that of its SpriteRenderer,
  // else of its MeshRenderer's own material, else of its ui::Image (see PaintBackground).
  engine::Ref<engine::Node> background;
  engine::Ref<engine::Node> colorPickerDialog;  // scene: the colour picker dialog
  bool chooseBackgroundOpened = false;  // true while the picker was opened from the pipette;
                                        //   read and cleared by the picker dialog

  void Awake() override;  // builds the elements

  // The click action of element colorIndex; 0 is also the header's reset, -1 restores the
  // colour stored under "lastBackgroundColor" ((0, 0, 0, 0) when none was ever stored).
  void SetBackgroundColor(int colorIndex);

  // Colours the picture of a background plane node (the first of SpriteRenderer, MeshRenderer,
  // ui::Image that it has); nothing without a node or a picture.
  static void PaintBackground(engine::Node* plane, const engine::Color& color);
  // The colour of that picture; (0, 0, 0, 0) without one.
  static engine::Color BackgroundColorOf(const engine::Node* plane);

 private:
  void UpdateMarks(int colorIndex);
  screen::FooterController* Footer() const;  // on this node, else the drawing screen's
};

}  // namespace tools
