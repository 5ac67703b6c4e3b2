// ColorDialogHelper: the companion of the colour dialog. It shows and hides the dialog's backdrop
// and the rainbow help dialog half a second after the palette asks, aligns the help text for the
// current language (right for Arabic), and gives the footer tabs back when OK or close is
// pressed. It does not open or close the colour dialog itself.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"

namespace engine {
class Camera;
class Node;
class TextMesh;
namespace ui {
class Button;
}
}  // namespace engine

namespace screen {
class HudControls;
}

namespace drawing {

class ColorDialogHelper : public engine::Component {
 public:
  ENGINE_COMPONENT(ColorDialogHelper)
  engine::Ref<engine::Node> BackgroundObject;       // scene: the colour dialog's backdrop
  engine::Ref<engine::Node> rainbowModeHelpDialog;  // scene: the rainbow help dialog
  engine::Ref<engine::ui::Button> OkButton;         // scene
  engine::Ref<engine::ui::Button> CloseDialog;      // scene
  engine::Ref<screen::HudControls> hudController;   // scene: footer tabs
  engine::Ref<engine::Camera> HudCamera;            // scene: picks
  std::string rez2dKamera;                          // pick name of the last press
  engine::Ref<engine::TextMesh> helperText;         // scene: the help text

  // The frame task: after 0.5 s of app time the backdrop gets backgroundVisibility and the help
  // dialog helperVisibility.
  engine::Task ControlDialogs(bool backgroundVisibility, bool helperVisibility);
  void OnEnable() override;  // help text right-aligned for "Arabic", left-aligned otherwise
  void Start() override;     // OK and close give the footer tabs back
  void Update() override;    // a press: the pick name (HUD camera) goes to ClickOn
  void ClickOn(const std::string& boxName);  // "CloseColorDialog", "OkColorButton": tabs back
};

}  // namespace drawing
