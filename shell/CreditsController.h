// CreditsController: the credits panel, one for the whole run on a node that survives scene
// loads. showCreditsEvent shows or hides it; its close button hides it and raises nothing.
#pragma once

#include "shell/SingleInstance.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

namespace shell {

class CreditsController : public SingleInstance<CreditsController> {
 public:
  ENGINE_COMPONENT(CreditsController)
  engine::Ref<engine::Node> CreditsWrapper;            // scene: the panel, active while shown
  engine::Ref<engine::ui::Button> CloseCreditsButton;  // scene

  void Awake() override;      // becomes the instance (surviving loads); a copy removes its node
  void OnEnable() override;   // listens to showCreditsEvent; raises localizationLoadedEvent
  void OnDisable() override;  // stops listening
  void Start() override;      // wires the close button

  void ShowCredits(bool show);  // the panel is active exactly when show
  void CloseCreditsDialog();
};

}  // namespace shell
