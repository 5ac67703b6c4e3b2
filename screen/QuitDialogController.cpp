// QuitDialogController: the leave-drawing dialog's buttons and toggle; see the header.
#include "screen/QuitDialogController.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "screen/HeaderController.h"
#include "screen/DialogClosing.h"
#include "screen/HudControls.h"
#include "shell/CustomEvents.h"
#include "shell/SoundController.h"


namespace screen {

namespace {
constexpr const char* kExitDialogTask = "ExitDialog";
}

void QuitDialogController::OnEnable() {
  // A close still waiting from an earlier opening must not shut the dialog now.
  StopTask(kExitDialogTask);
  if (HudControls* hud = hudController.Get()) hud->BlockDrawing();
}

void QuitDialogController::Start() {
  if (engine::ui::Button* b = CancelButton.Get()) b->AddListener([this] { CloseDialog(); });
  if (engine::ui::Button* b = OkButton.Get()) b->AddListener([this] { QuitDrawing(); });
  if (engine::ui::Button* b = NeverAskMeAgainBUtton.Get()) b->AddListener([this] { SetDialogShowingStatus(); });
}

void QuitDialogController::SetDialogShowingStatus() {
  FlipNeverAskToggle(NeverAskMeAgainBUtton.Get(), kNeverAskMeAgainQuitKey);
}

void QuitDialogController::CloseDialog() {
  shell::CustomEvents::enableDrawingEvent.Raise();
  PlaySound();
  StopTask(kExitDialogTask);
  StartTask(ExitDialog(), kExitDialogTask);
}

void QuitDialogController::QuitDrawing() {
  PlaySound();
  // The header's one way out of the drawing: no continued work, no loader, the start scene.
  if (HudControls* hud = hudController.Get())
    if (HeaderController* header = hud->headerController.Get()) {
      header->LeaveDrawing();
      return;
    }
}

void QuitDialogController::PlaySound() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
}

engine::Task QuitDialogController::ExitDialog() {
  return CloseOnceDrawingIsFree(hudController, GetNode());
}

}  // namespace screen
