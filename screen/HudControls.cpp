// HudControls, first version: the drawing block and the delayed enable. Taps, the back key and
// the save hand-over are not here yet.
#include "screen/HudControls.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "screen/AnimationController.h"
#include "shell/CustomEvents.h"

namespace screen {

void HudControls::OnEnable() {
  shell::CustomEvents::enableDrawingEvent.Subscribe(this, &HudControls::EnableDrawing);
}

void HudControls::OnDisable() {
  shell::CustomEvents::enableDrawingEvent.Unsubscribe(this, &HudControls::EnableDrawing);
}

void HudControls::BlockDrawing() {
  if (AnimationController* anim = animController.Get()) anim->HideHeader();
  if (engine::Node* blocker = GlobalBoxColider.Get()) blocker->SetActive(true);
}

void HudControls::EnableDrawing() {
  // Stopping a task that already ended is harmless; a new block in between does not stop the
  // pending one, so its end still lifts the block.
  StopTask(enableDrawingCoorutine);
  enableDrawingCoorutine = StartTask(EnableDrawingCoorutine(), "EnableDrawingRoutine");
}

engine::Task HudControls::EnableDrawingCoorutine() {
  if (AnimationController* anim = animController.Get()) anim->ShowHeader();
  co_await engine::WaitForSeconds{0.5f};
  if (engine::Node* blocker = GlobalBoxColider.Get()) blocker->SetActive(false);
}

void HudControls::EnableFooterButtons() { SetFooterButtonsInteractable(true); }

void HudControls::DisableFooterButtons() { SetFooterButtonsInteractable(false); }

void HudControls::SetFooterButtonsInteractable(bool interactable) {
  for (const engine::Ref<engine::ui::Button>& tab :
       {BackgroundButton, BrusshesButton, PatternsButton, ColorsButton})
    if (engine::ui::Button* button = tab.Get()) button->interactable = interactable;
}

}  // namespace screen
