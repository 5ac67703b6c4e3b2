// QuitGameController: the start scene's quit dialog. The back key opens it (ScreenControler);
// Yes ends the app, No hides the dialog. It does not open itself and keeps nothing.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

namespace shell {

class QuitGameController : public engine::Component {
 public:
  ENGINE_COMPONENT(QuitGameController)
  engine::Ref<engine::Node> DialogWrapper;        // scene: the dialog, active while shown
  engine::Ref<engine::ui::Button> QuitYesButton;  // scene: leave the app
  engine::Ref<engine::ui::Button> QuitNoButton;   // scene: stay

  void Start() override;  // wires Yes and No

  void QuitYes();  // the click, then the app ends (preferences saved as at every quit)
  void QuitNo();   // the click, then the dialog hides
};

}  // namespace shell
