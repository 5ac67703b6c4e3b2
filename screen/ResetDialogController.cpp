// ResetDialogController: the reset dialog's title, buttons and toggle; see the header.
#include "screen/ResetDialogController.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "localization/xmlParser.h"
#include "screen/HeaderController.h"
#include "screen/HudControls.h"
#include "shell/CustomEvents.h"
#include "shell/PrefsConversions.h"
#include "shell/PrefsKeys.h"

using engine::Node;

namespace screen {

void ResetDialogController::OnEnable() {
  shell::CustomEvents::closeResetDialogEvent.Subscribe(this, &ResetDialogController::CloseDialogAndContinue);
  HudControls* hud = hudController.Get();
  const HeaderController* header = hud ? hud->headerController.Get() : nullptr;
  localization::xmlParser* tables = localization.Get();
  if (engine::ui::Label* title = HeaderText.Get(); title && tables)
    title->text = tables->VratiMiTekst(header && header->setResetText ? kNewDrawingTitle : kClearCanvasTitle);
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

void ResetDialogController::SetDialogShowingStatus() {
  engine::ui::Button* toggle = NeverAskMeAgainBUtton.Get();
  if (!toggle || toggle->GetNode()->GetChildCount() == 0) return;
  Node* tick = toggle->GetNode()->GetChild(0);
  const bool ticked = !tick->IsActiveSelf();
  tick->SetActive(ticked);
  shell::PrefsConversions::SetBool(shell::PrefsKeys::NeverAskMeAgainPrefsKey, ticked);
  engine::PreferenceStore::Save();
}

void ResetDialogController::CloseDialog() {
  engine::Log::Message("POZVAO CloseDialog");
  shell::CustomEvents::enableDrawingEvent.Raise();
  // The button sound plays here once the sound controller exists.
  GetNode()->SetActive(false);
}

void ResetDialogController::ResetDrawing() { CloseDialogAndContinue(); }

void ResetDialogController::CloseDialogAndContinue() {
  // The button sound plays here once the sound controller exists.
  HudControls::continueEditing = false;
  if (HudControls* hud = hudController.Get())
    if (HeaderController* header = hud->headerController.Get()) {
      header->ClearStrokes();
      header->ResetBackgroundImage();
    }
  CloseDialog();
}

engine::Task ResetDialogController::ExitDialog() {
  for (;;) {
    HudControls* hud = hudController.Get();
    Node* blocker = hud ? hud->GlobalBoxColider.Get() : nullptr;
    if (!blocker || !blocker->IsActiveSelf()) break;
    co_await engine::WaitForSeconds{0.5f};
  }
  GetNode()->SetActive(false);
}

}  // namespace screen
