// CreditsController: the credits panel; see the header.
#include "shell/CreditsController.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "shell/CustomEvents.h"
#include "shell/OverlayPanel.h"

namespace shell {

// Shows and hides one panel on request: the event and the close button both end in ShowCredits, so
// the panel's state changes in one place.
void CreditsController::Awake() { RegisterInstance(true); }

void CreditsController::OnEnable() {
  // A component that is not the registered instance never subscribes, so it cannot answer the
  // event too.
  if (!IsInstance()) return;
  CustomEvents::showCreditsEvent.Subscribe(this, &CreditsController::ShowCredits);
  CustomEvents::localizationLoadedEvent.Raise();
}

void CreditsController::OnDisable() {
  // Finds no match, and so changes nothing, when OnEnable returned early.
  CustomEvents::showCreditsEvent.Unsubscribe(this, &CreditsController::ShowCredits);
}

void CreditsController::Start() {
  if (engine::ui::Button* b = CloseCreditsButton.Get()) b->AddListener([this] { CloseCreditsDialog(); });
}

void CreditsController::ShowCredits(bool show) {
  if (show) FaceMainCamera(*GetNode());
  if (engine::Node* panel = CreditsWrapper.Get()) panel->SetActive(show);
}

void CreditsController::CloseCreditsDialog() { ShowCredits(false); }

}  // namespace shell
