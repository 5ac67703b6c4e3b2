// DialogController: the colour and help dialogs' buttons. Opening the dialogs is done by the
// footer and the palette, not here.
#include "screen/DialogController.h"

#include "drawing/ColorPalletteControler.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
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
  engine::Node* dialog = ColorDialog.Get();
  if (!dialog) return;
  // The click comes while the pointer is routed, before the palette on the dialog reads the same
  // release; closing the dialog here would put the palette to sleep first, and the canvas would
  // stay blocked. The palette's own close handling runs instead and ends by closing the dialog,
  // which then does not answer the release a second time.
  if (auto* palette = dialog->GetComponent<drawing::ColorPalletteControler>()) {
    palette->ClickOn("CloseColorDialog");
  } else {
    dialog->SetActive(false);
  }
}

void DialogController::CloseRainbowHelperDialog() {
  if (engine::Node* dialog = ColorDialog.Get(); dialog && dialog->GetChildCount() > 1)
    dialog->GetChild(1)->SetActive(true);
  shell::CustomEvents::enableDrawingEvent.Raise();
  // The colour dialog is still open over the canvas: the header ends hidden and the canvas
  // stays blocked, the lift just set off by the event being stopped again.
  if (HudControls* hud = hudController.Get()) hud->BlockDrawing();
  if (engine::Node* help = RainbowHelperDialog.Get()) help->SetActive(false);
}

}  // namespace screen
