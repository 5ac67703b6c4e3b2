// HudControls: the controller of the drawing screen. This is the first version: it holds only
// what the footer, the brush and pattern choosers and the dialogs call today, that is blocking
// drawing (the blocker node in front of the canvas plus the header sliding out), giving it back
// half a second after enableDrawingEvent, and the footer tabs' interactable state. Taps, the
// back key, the pointing hand, continuing a saved work and the save hand-over come later.
#pragma once

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

namespace screen {

class AnimationController;
class FooterController;

class HudControls : public engine::Component {
 public:
  ENGINE_COMPONENT(HudControls)
  engine::Ref<AnimationController> animController;   // scene: slides the header bar
  engine::Ref<FooterController> footerController;    // scene: the footer bar
  engine::Ref<engine::Node> GlobalBoxColider;        // scene: the full-screen drawing blocker
  engine::Ref<engine::ui::Button> BackgroundButton;  // scene: the four footer tabs
  engine::Ref<engine::ui::Button> BrusshesButton;
  engine::Ref<engine::ui::Button> PatternsButton;
  engine::Ref<engine::ui::Button> ColorsButton;

  void OnEnable() override;   // listens to enableDrawingEvent
  void OnDisable() override;  // stops listening

  // Hides the header and activates the blocker at once.
  void BlockDrawing();
  // Listener of enableDrawingEvent: restarts the enable-drawing task (a pending one is stopped).
  void EnableDrawing();
  // The enable-drawing task, run under the name "EnableDrawingRoutine": shows the header at
  // once, waits 0.5 s of app time, then deactivates the blocker.
  engine::Task EnableDrawingCoorutine();
  void EnableFooterButtons();   // the four footer tabs become interactable
  void DisableFooterButtons();  // and non-interactable

 private:
  engine::TaskHandle enableDrawingCoorutine;  // the enable-drawing task in progress, if any
  void SetFooterButtonsInteractable(bool interactable);
};

}  // namespace screen
