// The never-ask-again toggle and the close that waits for the canvas; see the header.
#include "screen/DialogClosing.h"

#include "engine/core/Node.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "screen/HudControls.h"
#include "shell/PrefsConversions.h"

namespace screen {

void FlipNeverAskToggle(engine::ui::Button* toggle, const std::string& key) {
  if (!toggle || toggle->GetNode()->GetChildCount() == 0) return;
  engine::Node* tick = toggle->GetNode()->GetChild(0);
  // The tick's own active flag is the state being flipped, not the stored value, so what is
  // written is what the toggle shows after the tap.
  const bool ticked = !tick->IsActiveSelf();
  tick->SetActive(ticked);
  shell::PrefsConversions::SetBool(key, ticked);
  engine::PreferenceStore::Save();
}

// Both references are taken by value because the task outlives the call that started it.
engine::Task CloseOnceDrawingIsFree(engine::Ref<HudControls> hud, engine::Ref<engine::Node> dialog) {
  for (;;) {
    // Resolved again on each pass, since the controller can go away during a wait. A blocker
    // released 0.1 s after a look is noticed 0.4 s later, at the next one.
    HudControls* controls = hud.Get();
    engine::Node* blocker = controls ? controls->GlobalBoxColider.Get() : nullptr;
    if (!blocker || !blocker->IsActiveSelf()) break;
    co_await engine::WaitForSeconds{0.5f};
  }
  if (engine::Node* node = dialog.Get()) node->SetActive(false);
}

}  // namespace screen
