// DialogController: the buttons of the colour dialog (OK, close) and of the rainbow-mode help
// dialog (close). Closing the help dialog leaves the header hidden and the canvas blocked, since
// the colour dialog is still open over it. It does not open either dialog.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

namespace screen {

class HudControls;

class DialogController : public engine::Component {
 public:
  ENGINE_COMPONENT(DialogController)
  engine::Ref<engine::ui::Button> RainbowDialogButton;     // scene: closes the help dialog
  engine::Ref<engine::ui::Button> CloseColorDialogButton;  // scene: closes the colour dialog
  engine::Ref<engine::ui::Button> OkColorDialogButton;     // scene: the colour dialog's OK
  engine::Ref<engine::Node> RainbowHelperDialog;           // scene: the rainbow-mode help dialog
  engine::Ref<engine::Node> ColorDialog;   // scene: the colour dialog; child 1 hides under the help
  engine::Ref<HudControls> hudController;  // scene: the drawing screen controller
  bool gotoColorPicker = false;  // set by the palette and the picker when the picker opens

  void Start() override;  // wires the three buttons

  void OkColorDialog();     // clears gotoColorPicker, tabs interactable; the dialog stays open
  // The same, and the colour dialog closes through the close handling of the palette on it
  // (when there is one), so that handling runs once whichever of the two sees the tap first.
  void CloseColorDialog();
  // Shows the colour dialog's child 1 again, raises enableDrawingEvent, blocks drawing again (so
  // the header ends hidden and the lift the event set off is stopped) and closes the help
  // dialog, in that order.
  void CloseRainbowHelperDialog();
};

}  // namespace screen
