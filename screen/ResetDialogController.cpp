// ResetDialogController: the reset dialog's title, buttons and toggle; see the header.
#include "screen/ResetDialogController.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "localization/xmlParser.h"
#include "screen/HeaderController.h"
#include "screen/DialogClosing.h"
#include "screen/HudControls.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsKeys.h"
#include "shell/SoundController.h"


namespace screen {

void ResetDialogController::OnEnable() {
  shell::CustomEvents::closeResetDialogEvent.Subscribe(this, &ResetDialogController::CloseDialogAndContinue);
  HudControls* hud = hudController.Get();
  // The title is picked again at each opening: setResetText true gives kNewDrawingTitle, while
  // false or a missing header gives kClearCanvasTitle.
  const HeaderController* header = hud ? hud->headerController.Get() : nullptr;
  localization::xmlParser* tables = localization.Get();
  if (engine::ui::Label* title = HeaderText.Get(); title && tables)
    title->text = tables->VratiMiTekst(header && header->setResetText ? kNewDrawingTitle : kClearCanvasTitle);
  // BlockDrawing also stops a lift still pending from a dialog closed under 0.5 s ago, which would
  // otherwise free the canvas beneath this one.
  if (hud) hud->BlockDrawing();
}

void ResetDialogController::OnDisable() {
  shell::CustomEvents::closeResetDialogEvent.Unsubscribe(this, &ResetDialogController::CloseDialogAndContinue);
}

void ResetDialogController::Start() {
  if (engine::ui::Button* b = CancelButton.Get()) b->AddListener([this] { CloseDialog(); });
  if (engine::ui::Button* b = OkButton.Get()) b->AddListener([this] { ResetDrawing(); });
  if (engine::ui::Button* b = NeverAskMeAgainBUtton.Get()) b->AddListener([this] { SetDialogShowingStatus(); });
}

// This key is separate from the quit dialog's, so silencing one question leaves the other in
// place.
void ResetDialogController::SetDialogShowingStatus() {
  FlipNeverAskToggle(NeverAskMeAgainBUtton.Get(), shell::PrefsKeys::NeverAskMeAgainPrefsKey);
}

void ResetDialogController::CloseDialog() {
  engine::Log::Message("POZVAO CloseDialog");
  // The blocker goes 0.5 s later, in a task HudControls runs on itself, so hiding this node below
  // does not cut it short.
  shell::CustomEvents::enableDrawingEvent.Raise();
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  GetNode()->SetActive(false);
}

void ResetDialogController::ResetDrawing() { CloseDialogAndContinue(); }

void ResetDialogController::CloseDialogAndContinue() {
  if (shell::SoundController* sound = shell::SoundController::instance.Get())
    sound->PlayButtonSound();
  // Left true, the flag would make HudControls load the saved work again at its next OnEnable.
  HudControls::continueEditing = false;
  if (HudControls* hud = hudController.Get())
    if (HeaderController* header = hud->headerController.Get()) {
      // The strokes go at the end of the frame; the header's Update then sees the changed count
      // and re-checks the undo icon.
      header->ClearStrokes();
      header->ResetBackgroundImage();
    }
  CloseDialog();
}

// Only builds the task; a caller must pass it to StartTask.
engine::Task ResetDialogController::ExitDialog() {
  return CloseOnceDrawingIsFree(hudController, GetNode());
}

}  // namespace screen
