// ColorPickerDialog: the buttons of the colour picker dialog. A press picks a name with the HUD
// camera and shows that button pressed; a release on the same name is a click. The set button
// closes the dialog and, when the picker was opened from the background chooser, paints the
// background and stores its colour under "lastBackgroundColor"; the close button only closes.
// The colour hand-over to strokes is ColorPicker's, on the press.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace screen {
class DialogController;
class FooterController;
class HudControls;
}  // namespace screen

namespace tools {
class SetBackgroundElements;
}

namespace drawing {

class ColorPicker;

class ColorPickerDialog : public engine::Component {
 public:
  ENGINE_COMPONENT(ColorPickerDialog)
  static inline const std::string kPressedParameter = "buttonPressed";  // ui::Animator bool

  // --- Fields; all but the two names are set in the scene ---------------------------------
  engine::Ref<engine::Camera> HudCamera;                  // picks
  engine::Ref<screen::DialogController> dialogController; // gotoColorPicker on opening
  engine::Ref<screen::HudControls> hudController;         // footer tabs off while open
  engine::Ref<screen::HudControls> hudControl;            // header and dialogs on closing
  std::string rez2dKamera;  // pick name of the last press
  std::string pom;          // name of the node shown pressed
  engine::Ref<tools::SetBackgroundElements> setBackgroundElementsController;  // the chooser flag
  engine::Ref<tools::SetBackgroundElements> setBackgroundElementsScript;      // its background
  engine::Ref<screen::FooterController> footerController;  // chooseColorDialogOpened
  engine::Ref<ColorPicker> colorPickerScript;              // selectedColorForBackground

  // --- Engine callbacks --------------------------------------------------------------------
  void OnEnable() override;   // gotoColorPicker, footer tabs off
  void OnDisable() override;  // footer tabs on
  void Update() override;     // the back key, then press or release

  // Press look: on 0 (press) remembers arg as the pressed node and sets its "buttonPressed";
  // on 1 (release) clears "buttonPressed" of the node remembered, whatever arg is.
  void ButtonAnim(std::string arg, int on);
  void ClickOn(const std::string& boxName);  // by substring: "closeDialog", "ButtonSetColor"
  void CloseColorPickerDialog();             // deactivates the dialog's node
  // Pick name with HudCamera (depth + 4.71, ray length 30); empty on a miss.
  std::string RaycastFunct2DCamera(engine::Vector3 point) const;

 private:
  void CommonEnding();
  tools::SetBackgroundElements* Chooser() const;     // the controller, else the script
  tools::SetBackgroundElements* Backgrounds() const;  // the script, else the controller
};

}  // namespace drawing
