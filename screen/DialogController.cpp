// DialogController: the colour and help dialogs' buttons. Opening the dialogs is done by the
// footer and the palette, not here.
#include "screen/DialogController.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "screen/AnimationController.h"
#include "screen/HudControls.h"
#include "shell/CustomEvents.h"

namespace screen {

void DialogController::Start() {
  const engine::Ref<DialogController> self = this;
  if (engine::ui::Button* b = RainbowDialogButton.Get())
    b->AddListener([self] {
      if (DialogController* d = self.Get()) d->CloseRainbowHelperDialog();
    });
  if (engine::ui::Button* b = CloseColorDialogButton.Get())
    b->AddListener([self] {
      if (DialogController* d = self.Get()) d->CloseColorDialog();
    });
  if (engine::ui::Button* b = OkColorDialogButton.Get())
    b->AddListener([self] {
      if (DialogController* d = self.Get()) d->OkColorDialog();
    });
}

void DialogController::OkColorDialog() {
  gotoColorPicker = false;
  if (HudControls* hud = hudController.Get()) hud->EnableFooterButtons();
}

void DialogController::CloseColorDialog() {
  gotoColorPicker = false;
  if (HudControls* hud = hudController.Get()) hud->EnableFooterButtons();
  if (engine::Node* dialog = ColorDialog.Get()) dialog->SetActive(false);
}

void DialogController::CloseRainbowHelperDialog() {
  if (engine::Node* dialog = ColorDialog.Get(); dialog && dialog->GetChildCount() > 1)
    dialog->GetChild(1)->SetActive(true);
  shell::CustomEvents::enableDrawingEvent.Raise();
  if (HudControls* hud = hudController.Get())
    if (AnimationController* anim = hud->animController.Get()) anim->HideHeader();
  if (engine::Node* help = RainbowHelperDialog.Get()) help->SetActive(false);
}

}  // namespace screen
